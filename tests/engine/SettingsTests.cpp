// The settings store: durability, restarts, crashes between write and rename, damaged files.
#include "support/EngineFixture.h"

#include "engine/SettingsFile.h"

#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sw::test {
namespace {

using Engine_Settings = EngineFixture;

TEST_F(Engine_Settings, SavedValuesSurviveARestartUnsavedOnesDoNot) {
  engine().Settings().SetInt("level", 3);
  engine().Settings().Save();
  engine().Settings().SetInt("unsaved", 7);
  Restart();
  EXPECT_EQ(engine().Settings().GetInt("level", 1), 3);
  EXPECT_EQ(engine().Settings().GetInt("unsaved", -1), -1);
  EXPECT_FALSE(engine().Settings().HasKey("unsaved"));
}

TEST_F(Engine_Settings, CrashBetweenWriteAndRenameKeepsTheOldStore) {
  engine().Settings().SetInt("level", 2);
  engine().Settings().Save();
  // A save that died before its rename leaves only the temporary file behind.
  std::ofstream(DataDir() / "settings.json.tmp") << "{\"level\": 9";
  Restart();
  EXPECT_EQ(engine().Settings().GetInt("level", 1), 2);
  engine().Settings().SetInt("level", 4);
  engine().Settings().Save();
  Restart();
  EXPECT_EQ(engine().Settings().GetInt("level", 1), 4);
}

TEST_F(Engine_Settings, DamagedStoreIsMovedAsideAndStartsFromDefaults) {
  struct Row {
    const char* name;
    const char* text;
  } rows[] = {
      {"not json", "level=3"},
      {"not an object", "[1, 2]"},
      {"not an integer", "{\"level\": \"three\"}"},
      {"out of range", "{\"level\": 99999999999}"},
      {"beyond 64 bits signed", "{\"level\": 18446744073709551615}"},
      {"just beyond 2^63", "{\"level\": 9223372036854775808}"},
      {"beyond 64 bits", "{\"level\": 18446744073709551616}"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(DataDir());
    std::filesystem::create_directories(DataDir());
    std::ofstream(DataDir() / "settings.json") << row.text;
    Restart();
    EXPECT_EQ(engine().Settings().GetInt("level", 1), 1);
    std::ifstream aside(DataDir() / "settings.json.damaged");
    std::string kept((std::istreambuf_iterator<char>(aside)), {});
    EXPECT_EQ(kept, row.text) << "the damaged file is kept, not overwritten";
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages().back().find("is damaged"), std::string::npos) << Messages().back();
    EXPECT_NE(Messages().back().find("moved to"), std::string::npos) << Messages().back();
  }
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Runs `body` in a child process without the powers of root (which reads and writes past any
// permission), and returns the messages the store reported there, one a line.
std::string RunWithoutRoot(const std::function<void(std::string&)>& body) {
  int channel[2];
  if (::pipe(channel) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    std::string messages;
    body(messages);
    const ssize_t written = ::write(channel[1], messages.data(), messages.size());
    ::_exit(written == static_cast<ssize_t>(messages.size()) ? 0 : 4);
  }
  ::close(channel[1]);
  std::string out;
  char chunk[512];
  for (ssize_t n; (n = ::read(channel[0], chunk, sizeof chunk)) > 0;) out.append(chunk, n);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += "child failed";
  return out;
}

// A store opened in `dir` that tries to save progress, as a run would.
void OpenAndSave(const std::filesystem::path& dir, std::string& messages) {
  SettingsFile store(dir, [&](const std::string& m) { messages += m + "\n"; });
  messages += "level=" + std::to_string(store.GetInt("level", 1)) + "\n";
  store.SetInt("level", 5);
  store.Save();
}

TEST_F(Engine_Settings, UnreadableStoreIsLeftInPlaceAndNotSavedOver) {
  const auto dir = DataDir() / "unreadable";
  std::filesystem::create_directories(dir);
  const std::string stored = "{\"level\": 4}";
  std::ofstream(dir / "settings.json") << stored;
  ::chmod((dir / "settings.json").c_str(), 0);
  const std::string messages = RunWithoutRoot([&](std::string& m) { OpenAndSave(dir, m); });
  EXPECT_NE(messages.find("cannot be read (Permission denied)"), std::string::npos) << messages;
  EXPECT_NE(messages.find("left in place"), std::string::npos) << messages;
  EXPECT_NE(messages.find("level=1"), std::string::npos) << "the run goes on from defaults";
  EXPECT_EQ(messages.find("damaged"), std::string::npos) << messages;
  ::chmod((dir / "settings.json").c_str(), 0644);
  EXPECT_EQ(ReadAll(dir / "settings.json"), stored) << "the store is not saved over";
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.damaged"));
}

TEST_F(Engine_Settings, DamagedStoreInAReadOnlyFolderIsReportedAsNotMoved) {
  const auto dir = DataDir() / "readonly";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "settings.json") << "level=3";
  ::chmod(dir.c_str(), 0555);
  const std::string messages = RunWithoutRoot([&](std::string& m) { OpenAndSave(dir, m); });
  ::chmod(dir.c_str(), 0755);
  EXPECT_NE(messages.find("is damaged"), std::string::npos) << messages;
  EXPECT_NE(messages.find("could not be moved aside (Permission denied)"), std::string::npos)
      << messages;
  EXPECT_EQ(messages.find("moved to"), std::string::npos) << messages;
  EXPECT_EQ(ReadAll(dir / "settings.json"), "level=3");
}

TEST_F(Engine_Settings, AFolderInPlaceOfTheStoreIsLeftAlone) {
  std::filesystem::create_directories(DataDir() / "settings.json");
  Restart();
  EXPECT_EQ(engine().Settings().GetInt("level", 1), 1);
  engine().Settings().SetInt("level", 2);
  engine().Settings().Save();
  EXPECT_TRUE(std::filesystem::is_directory(DataDir() / "settings.json"));
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "settings.json.damaged"));
  std::string all;
  for (const auto& m : Messages()) all += m + "\n";
  EXPECT_NE(all.find("cannot be read (it is a folder)"), std::string::npos) << all;
  EXPECT_NE(all.find("not saved"), std::string::npos) << all;
}

TEST_F(Engine_Settings, DeleteAllEmptiesTheStore) {
  engine().Settings().SetInt("PolicyAgreed", 1);
  engine().Settings().Save();
  engine().Settings().DeleteAll();
  engine().Settings().Save();
  Restart();
  EXPECT_FALSE(engine().Settings().HasKey("PolicyAgreed"));
}

}  // namespace
}  // namespace sw::test
