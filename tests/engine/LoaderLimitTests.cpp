// Scene content that is hostile or broken: deep nesting, includes that fan out, JSON that the
// parser refuses for any reason, folders and NUL characters where files are named. Each ends in
// one load error that names the file; none exhausts the stack or the memory.
#include "support/EngineFixture.h"

#include "engine/SceneBuilder.h"
#include "engine/SceneLoader.h"
#include "host/Registry.h"

#include <fstream>

namespace sw::test {
namespace {

// Feeds scenes to the loader, either as text or from files written under a content folder, and
// checks what comes back. Load takes the scene's text directly and leaves the disk to its
// includes, while LoadFile starts from a file and gathers errors in a list. A test must write the
// included files before it loads, since the loader looks them up in mContent during the call.
// Expected limits are taken from SceneLimits, so these cases follow a changed limit without edits.
class Engine_LoaderLimits : public EngineFixture {
 protected:
  Engine_LoaderLimits() : mContent(DataDir() / "content") {
    std::filesystem::create_directories(mContent);
  }

  std::unique_ptr<Scene> Load(const std::string& json, LoadError* error) {
    return LoadSceneJson(json, "test.json", mContent, 0, ComponentRegistry::Global(), error);
  }
  std::unique_ptr<Scene> LoadFile(const std::string& file, std::vector<LoadError>* errors) {
    return LoadSceneFileAll(mContent, file, 0, ComponentRegistry::Global(), errors);
  }
  // Binary mode keeps the bytes exactly as given, so no newline translation changes what the
  // parser sees. The temporary stream closes at the end of its statement, so the file is complete
  // before the next load.
  void WriteFile(const std::string& relative, const std::string& text) {
    const auto path = mContent / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Gives a content file the name its errors carry: normalized, with forward slashes on every
  // platform.
  std::string Label(const std::string& relative) const {
    return (mContent / relative).lexically_normal().generic_string();
  }
  // A scene whose one root holds `include` as its only child entry.
  static std::string Including(const std::string& include) {
    // The text goes between the JSON quotes unescaped, so an escape in `include` is decoded by the
    // JSON parser, which the NUL case below relies on.
    return R"({ "name": "S", "objects": [ { "name": "Root", "children": [ { "include": ")" +
           include + R"(" } ] } ] })";
  }

  std::filesystem::path mContent;
};

// Objects nested `depth` levels below the scene root, named N.
std::string NestedScene(int depth) {
  // Each level opens an object and its children list, and the second loop closes them in pairs.
  // Depth 2 gives an N that holds an N with an empty list.
  std::string text = R"({ "name": "S", "objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({ "name": "N", "children": [)";
  for (int i = 0; i < depth; ++i) text += "] }";
  return text + "] }";
}

TEST_F(Engine_LoaderLimits, NestingIsLimitedWithAnErrorNamingTheFile) {
  const int limit = SceneLimits{}.maxDepth;
  LoadError error;
  EXPECT_TRUE(Load(NestedScene(limit), &error)) << error.ToString();
  // The scene at the limit has just loaded, so limit + 1 pins the exact boundary. The depth of
  // 20000 checks that a far deeper text also ends in an error and not in a stack overflow.
  for (int depth : {limit + 1, 20000}) {
    SCOPED_TRACE(depth);
    EXPECT_FALSE(Load(NestedScene(depth), &error));
    EXPECT_EQ(error.file, "test.json");
    EXPECT_EQ(error.field, "children");
    EXPECT_NE(error.message.find("nest deeper than " + std::to_string(limit)), std::string::npos)
        << error.message;
  }
}

TEST_F(Engine_LoaderLimits, IncludesThatFanOutAreReadOnceAndCappedInObjects) {
  // Each file includes the next one twice; the last holds one object: 2^levels objects.
  auto writeFan = [&](const std::string& prefix, int levels) {
    // Writes levels + 1 files. With 6 levels, f0 to f5 each name the next file twice and f6 holds
    // the leaf, which gives 2^6 = 64 objects.
    for (int i = 0; i < levels; ++i) {
      const std::string next = prefix + std::to_string(i + 1) + ".json";
      WriteFile(prefix + std::to_string(i) + ".json",
                "[{\"include\":\"" + next + "\"},{\"include\":\"" + next + "\"}]");
    }
    WriteFile(prefix + std::to_string(levels) + ".json", R"([ { "name": "Leaf" } ])");
  };
  writeFan("small/f", 6);
  LoadError error;
  auto scene = Load(Including("small/f0.json"), &error);
  ASSERT_TRUE(scene) << error.ToString();
  // All 64 leaves are direct children of Root: an include adds its objects to the list it stands
  // in and makes no level of its own.
  EXPECT_EQ(scene->Find("/Root")->ChildCount(), 64);

  writeFan("wide/f", 26);  // 27 files of about 40 bytes, 67 million objects unbounded
  EXPECT_FALSE(Load(Including("wide/f0.json"), &error));
  EXPECT_NE(
      error.message.find("more than " + std::to_string(SceneLimits{}.maxObjects) + " objects"),
      std::string::npos)
      << error.ToString();

  // A broken file included many times is reported once.
  WriteFile("broken.json", "[ { \"name\": ");
  WriteFile("twice.json", R"({ "name": "S", "objects": [ { "include": "broken.json" },
    { "include": "broken.json" }, { "include": "broken.json" } ] })");
  std::vector<LoadError> errors;
  EXPECT_FALSE(LoadFile("twice.json", &errors));
  // Three includes of the same broken file still give one entry, under that file's name and not
  // that of twice.json.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, Label("broken.json"));
}

TEST_F(Engine_LoaderLimits, IncludeChainsAreLimited) {
  const int limit = SceneLimits{}.maxIncludeDepth;
  // The last file of this loop is number limit + 1 and names number limit + 2, which is written
  // below as an empty list. The chain therefore ends in a real file, and its length is the only
  // thing to refuse.
  for (int i = 0; i <= limit + 1; ++i)
    WriteFile("chain/c" + std::to_string(i) + ".json",
              "[{\"include\":\"chain/c" + std::to_string(i + 1) + ".json\"}]");
  WriteFile("chain/c" + std::to_string(limit + 2) + ".json", "[]");
  LoadError error;
  EXPECT_FALSE(Load(Including("chain/c0.json"), &error));
  EXPECT_NE(error.message.find("includes nest deeper than"), std::string::npos) << error.ToString();
}

TEST_F(Engine_LoaderLimits, EveryKindOfJsonErrorNamesFileLineAndColumn) {
  struct Row {
    const char* name;
    std::string second;  // the scene's second line
    const char* reason;
  } rows[] = {
      {"number beyond a double", R"("objects": [ { "name": "A", "position": [1e400, 0, 0] } ] })",
       "number overflow"},
      {"bad UTF-8 in a string", "\"objects\": [ { \"name\": \"\xff\xfe\" } ] }", "UTF-8"},
      {"cut short", R"("objects": [ { "name": )", "unexpected end of input"},
      {"trailing text", R"("objects": [] } })", "expected end of input"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LoadError error;
    EXPECT_FALSE(Load("{ \"name\": \"S\",\n" + row.second, &error));
    EXPECT_EQ(error.file, "test.json");
    EXPECT_EQ(error.line, 2);
    // A search from the back that may only match at position 0 tests that the message starts with
    // this text.
    EXPECT_EQ(error.message.rfind("malformed JSON at column ", 0), 0u) << error.message;
    EXPECT_NE(error.message.find(row.reason), std::string::npos) << error.message;
  }
}

TEST_F(Engine_LoaderLimits, FoldersAndNulCharactersAreNotTakenForFiles) {
  // A folder with a .json ending, so the name alone cannot tell it from a file.
  std::filesystem::create_directories(mContent / "levels" / "folder.json");
  WriteFile("levels/real.json", R"([ { "name": "Real" } ])");
  LoadError error;
  EXPECT_FALSE(Load(Including("levels/folder.json"), &error));
  EXPECT_NE(error.message.find("is a folder"), std::string::npos) << error.ToString();

  // The name would otherwise be cut at the NUL and load levels/real.json.
  EXPECT_FALSE(Load(Including("levels/real.json\\u0000.txt"), &error));
  EXPECT_NE(error.message.find("NUL"), std::string::npos) << error.ToString();

  std::vector<LoadError> errors;
  EXPECT_FALSE(LoadFile("levels/folder.json", &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("is a folder"), std::string::npos) << errors[0].ToString();
  // The folder must be refused as such, not read as empty text and then reported as bad JSON.
  EXPECT_EQ(errors[0].message.find("malformed"), std::string::npos);
}

TEST_F(Engine_LoaderLimits, TheBuildOrderReadsEachSceneNameAndRefusesBrokenFiles) {
  struct Row {
    const char* name;
    std::string text;
    std::string sceneName;  // empty: an error holding `problem`
    std::string problem;
  };
  const Row rows[] = {
      {"a name", R"({"objects": [], "name": "Menu"})", "Menu", ""},
      {"the last of a repeated key", R"({"name": "Old", "name": "New"})", "New", ""},
      {"no name", R"({"objects": []})", "", "expected the scene's name as a string"},
      {"an empty name", R"({"name": ""})", "", "expected the scene's name as a string"},
      {"a name that is no string", R"({"name": 3})", "", "expected the scene's name as a string"},
      {"a list", R"([{"name": "Menu"}])", "", "expected the scene's name as a string"},
      {"malformed after the name", "{\"name\": \"Menu\",\n \"objects\": [}", "",
       "s.json:2: malformed JSON"},
      {"past 64 bits (the slow parser's)", R"({"name": "Big", "n": 18446744073709551616})", "Big",
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row overwrites the same file, so the name and error strings are new for each row too.
    WriteFile("s.json", row.text);
    std::string name, error;
    const bool read = ReadSceneName(mContent / "s.json", &name, &error);
    // An empty sceneName doubles as the expected failure. This works because an empty name in the
    // file is itself refused.
    EXPECT_EQ(read, !row.sceneName.empty()) << error;
    if (read)
      EXPECT_EQ(name, row.sceneName);
    else
      EXPECT_NE(error.find(row.problem), std::string::npos) << error;
  }
  std::string name, error;
  EXPECT_FALSE(ReadSceneName(mContent / "missing.json", &name, &error));
  EXPECT_NE(error.find("missing.json: no such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace sw::test
