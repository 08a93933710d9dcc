// The executable's answers to bad input: scenario and scene errors exit 2 with a message that
// says what was wrong, never a pass, a hang or an abort.
#include "support/EngineFixture.h"

#include "app/Check.h"
#include "app/Demo.h"
#include "app/Scenario.h"
#include "app/window/SetupScript.h"

#include <fstream>
#include <sstream>

namespace sw::test {
namespace {

// Each test writes its own input below one folder of the fixture's data directory and passes it to
// the same functions that answer the command line, then judges the returned exit code and the
// captured text.
class App_InputErrors : public EngineFixture {
 protected:
  App_InputErrors() : mDir(DataDir() / "input") { std::filesystem::create_directories(mDir); }

  std::filesystem::path Write(const std::string& relative, const std::string& text) {
    const auto path = mDir / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The content folder is fixed here, so a test that boots a scene has to write it below "content"
  // first. mErr keeps growing from run to run, which is why tests with several runs clear it in
  // between.
  int Run(const std::filesystem::path& scenario) {
    ScenarioOptions options;
    options.contentDir = mDir / "content";
    options.echoLog = false;
    options.out = &mOut;
    options.err = &mErr;
    return RunScenario(scenario, options);
  }
  // Content with one scene whose second line holds a number no double can hold.
  void WriteOverflowingContent() {
    Write("content/build.json", R"(["scenes/a.json"])");
    Write("content/scenes/a.json",
          "{ \"name\": \"A\",\n  \"objects\": [ { \"name\": \"O\", "
          "\"position\": [1e400, 0, 0] } ] }");
  }
  // Normalised and with forward slashes, the form in which the messages are expected to name a
  // file.
  std::string Label(const std::string& relative) const {
    return (mDir / relative).lexically_normal().generic_string();
  }

  std::filesystem::path mDir;
  std::ostringstream mOut, mErr;
};

// The limit is approached from both sides: 0.00000099 s is 0.99 microseconds and is refused, while
// 0.000001 s is exactly one and runs. The last row has an acceptable dt, so its refusal comes from
// the length of the run.
TEST_F(App_InputErrors, FrameDurationsThatStallTheClockAreScenarioErrors) {
  struct Row {
    const char* name;
    const char* script;
    int exit;
    const char* message;
  } rows[] = {
      {"far below a microsecond", "dt 1e-20\nrun 1\n", 2, "at least one microsecond"},
      {"just below a microsecond", "dt 0.00000099\n", 2, "at least one microsecond"},
      {"one microsecond", "dt 0.000001\nframes 3\n", 0, ""},
      {"a run past where frames still count", "dt 0.001\nrun 1e16\n", 2, "stop advancing"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    mErr.str("");
    EXPECT_EQ(Run(Write("dt.scn", row.script)), row.exit) << mErr.str();
    // An empty message is found at position 0 of whatever was printed, so the passing row is
    // judged by its exit code alone.
    EXPECT_NE(mErr.str().find(row.message), std::string::npos) << mErr.str();
  }
}

TEST_F(App_InputErrors, AFolderIsNoScenarioAndNoScene) {
  std::filesystem::create_directories(mDir / "folder.scn");
  EXPECT_EQ(Run(mDir / "folder.scn"), 2);
  EXPECT_NE(mErr.str().find("is a folder"), std::string::npos) << mErr.str();

  Write("content/build.json", R"(["scenes/a.json"])");
  std::filesystem::create_directories(mDir / "content" / "scenes" / "a.json");
  mErr.str("");
  EXPECT_EQ(Run(Write("boot.scn", "boot\n")), 2);
  EXPECT_NE(mErr.str().find("is a folder"), std::string::npos) << mErr.str();
  // The folder has to be recognised before parsing; reading it as a file without text would blame
  // the JSON instead of the real cause.
  EXPECT_EQ(mErr.str().find("malformed"), std::string::npos) << mErr.str();
}

TEST_F(App_InputErrors, JsonNumberOverflowIsALoadErrorWithFileAndLine) {
  WriteOverflowingContent();
  EXPECT_EQ(Run(Write("boot.scn", "boot\n")), 2);
  EXPECT_NE(mErr.str().find(Label("content/scenes/a.json") + ":2: malformed JSON at column"),
            std::string::npos)
      << mErr.str();

  std::ostringstream out, err;
  // The check returns 1 for a fault inside the content, where the scenario run above returned 2.
  // It keeps 2 for having no content folder at all, as the next test expects.
  EXPECT_EQ(RunCheck(mDir / "content", out, err), 1);
  EXPECT_NE(err.str().find(Label("content/scenes/a.json") + ":2: malformed JSON"),
            std::string::npos)
      << err.str();
}

TEST_F(App_InputErrors, CheckAndDemoWithoutAContentFolderAreUsageErrors) {
  // Covers a path that does not exist as well as one that exists but is a plain file.
  for (const auto& dir : {mDir / "nonexistent", Write("plain.txt", "x")}) {
    SCOPED_TRACE(dir.string());
    std::ostringstream out, err;
    EXPECT_EQ(RunCheck(dir, out, err), 2);
    EXPECT_NE(err.str().find("sitework check: "), std::string::npos) << err.str();
    EXPECT_EQ(RunDemo(dir, out, err), 2);
    EXPECT_NE(err.str().find("sitework demo: "), std::string::npos) << err.str();
    EXPECT_EQ(out.str().find("playthroughs"), std::string::npos) << out.str();
  }
}

// A scenario or setup file is read whole, so it is bounded: a device without end or a file above
// the limit is refused with the reason; the window's setup file must be a regular file.
TEST_F(App_InputErrors, ScenarioAndSetupFilesAreBoundedRegularFiles) {
  const auto big = Write("big.scn", "");
  // One byte above the limit, the smallest size that must be refused.
  std::filesystem::resize_file(big, kMaxScenarioBytes + 1);  // sparse: no disk is used
  const auto fine = Write("fine.scn", "frames 1\n");
  // The two readers accept different files: /dev/null runs as an empty scenario, yet the setup
  // script refuses it for not being a regular file. /dev/zero never ends, so a run can refuse it
  // only by bounding what it reads.
  struct Row {
    std::filesystem::path file;
    bool runs;
    const char* problem;  // of the run
    bool setupRuns;
    const char* setupProblem;
  } rows[] = {
      {"/dev/zero", false, "is larger than 16777216 bytes", false, "is not a regular file"},
      {big, false, "is larger than 16777216 bytes", false, "is larger than 16777216 bytes"},
      {"/dev/null", true, "", false, "is not a regular file"},
      {fine, true, "", true, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file.string());
    mErr.str("");
    EXPECT_EQ(Run(row.file), row.runs ? 0 : 2);
    EXPECT_NE(mErr.str().find(row.problem), std::string::npos) << mErr.str();
    std::string error;
    EXPECT_EQ(window::RunSetupScript(engine(), row.file, &error), row.setupRuns) << error;
    if (!row.setupRuns) {
      EXPECT_NE(error.find("cannot read the setup file"), std::string::npos) << error;
      EXPECT_NE(error.find(row.setupProblem), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace sw::test
