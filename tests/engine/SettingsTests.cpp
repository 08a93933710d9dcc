// The settings store: durability, restarts, crashes between write and rename, damaged files.
#include "support/EngineFixture.h"

#include "engine/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <vector>

namespace sw::test {
namespace {

using Engine_Settings = EngineFixture;

// Only Save() makes a value last. Setting one changes the running store alone, and shutting down
// must not write it out on the quiet.
TEST_F(Engine_Settings, SavedValuesSurviveARestartUnsavedOnesDoNot) {
  engine().Settings().SetInt("level", 3);
  engine().Settings().Save();
  engine().Settings().SetInt("unsaved", 7);
  Restart();
  EXPECT_EQ(engine().Settings().GetInt("level", 1), 3);
  // The default of -1 cannot be mistaken for the 7 that was set, and HasKey tells a key that is
  // absent from one that holds the default.
  EXPECT_EQ(engine().Settings().GetInt("unsaved", -1), -1);
  EXPECT_FALSE(engine().Settings().HasKey("unsaved"));
}

TEST_F(Engine_Settings, CrashBetweenWriteAndRenameKeepsTheOldStore) {
  engine().Settings().SetInt("level", 2);
  engine().Settings().Save();
  // A save that died before its rename leaves only the temporary file behind.
  std::ofstream(DataDir() / "settings.json.tmp") << "{\"level\": 9";
  // The leftover is cut off in the middle and holds 9. Reading it would give either 9 or a damaged
  // store, so getting 2 back shows that it was ignored.
  Restart();
  EXPECT_EQ(engine().Settings().GetInt("level", 1), 2);
  // The leftover must not stand in the way of the next save either.
  engine().Settings().SetInt("level", 4);
  engine().Settings().Save();
  Restart();
  EXPECT_EQ(engine().Settings().GetInt("level", 1), 4);
}

// The numbers lie at the edges where a parser changes type: 2^63, 2^64 - 1 and 2^64. Cut down to a
// signed integer, 2^64 - 1 would become -1 and pass for a valid level, so the range has to be
// checked before narrowing.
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
    // Clears the damaged file of the row before, which could otherwise pass for this row's.
    std::filesystem::remove_all(DataDir());
    std::filesystem::create_directories(DataDir());
    std::ofstream(DataDir() / "settings.json") << row.text;
    // The store reads its file when it is opened, so the text has to be in place before the
    // restart.
    Restart();
    EXPECT_EQ(engine().Settings().GetInt("level", 1), 1);
    std::ifstream aside(DataDir() / "settings.json.damaged");
    // The extra parentheses keep this from being parsed as a function declaration. The empty
    // braces give the end iterator.
    std::string kept((std::istreambuf_iterator<char>(aside)), {});
    EXPECT_EQ(kept, row.text) << "the damaged file is kept, not overwritten";
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages().back().find("is damaged"), std::string::npos) << Messages().back();
    EXPECT_NE(Messages().back().find("moved to"), std::string::npos) << Messages().back();
  }
}

// A file that cannot be opened gives an empty string, so comparing it with the expected text fails
// instead of throwing.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Runs `body` in a child process without the powers of root (which reads and writes past any
// permission), and returns the messages the store reported there, one a line.
std::string RunWithoutRoot(const std::function<void(std::string&)>& body) {
  // After the fork the child works on a copy of the memory, so a string it fills never reaches the
  // parent. The pipe carries the text back.
  int channel[2];
  if (::pipe(channel) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    // The group goes first, because a process that has given up root may no longer change it. A
    // run that was not root to begin with keeps its user.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    std::string messages;
    body(messages);
    // The child ends with _exit, which skips destructors and exit handlers: those belong to the
    // parent's test, and running them here would clean up the fixture twice. A short write gives
    // code 4.
    const ssize_t written = ::write(channel[1], messages.data(), messages.size());
    ::_exit(written == static_cast<ssize_t>(messages.size()) ? 0 : 4);
  }
  ::close(channel[1]);
  std::string out;
  char chunk[512];
  // The read returns 0 only when no write end is open any more, which is why the parent closes its
  // own before this loop. Otherwise it would wait forever.
  for (ssize_t n; (n = ::read(channel[0], chunk, sizeof chunk)) > 0;) out.append(chunk, n);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The failure is put into the returned text, so it shows in the message of whichever check
  // fails.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += "child failed";
  return out;
}

// A store opened in `dir` that tries to save progress, as a run would.
void OpenAndSave(const std::filesystem::path& dir, std::string& messages) {
  // The callback appends to the caller's string, so messages from opening and from saving end up
  // together, in order.
  SettingsFile store(dir, [&](const std::string& m) { messages += m + "\n"; });
  // Records what the store started with: 1 is the default, so "level=1" means that nothing was
  // read from the file.
  messages += "level=" + std::to_string(store.GetInt("level", 1)) + "\n";
  store.SetInt("level", 5);
  store.Save();
}

TEST_F(Engine_Settings, UnreadableStoreIsLeftInPlaceAndNotSavedOver) {
  // A folder of its own keeps this store apart from the one the fixture's engine has open in
  // DataDir().
  const auto dir = DataDir() / "unreadable";
  std::filesystem::create_directories(dir);
  const std::string stored = "{\"level\": 4}";
  std::ofstream(dir / "settings.json") << stored;
  ::chmod((dir / "settings.json").c_str(), 0);
  const std::string messages = RunWithoutRoot([&](std::string& m) { OpenAndSave(dir, m); });
  EXPECT_NE(messages.find("cannot be read (Permission denied)"), std::string::npos) << messages;
  EXPECT_NE(messages.find("left in place"), std::string::npos) << messages;
  EXPECT_NE(messages.find("level=1"), std::string::npos) << "the run goes on from defaults";
  // A file that cannot be read may be perfectly good, so it must not be treated as damaged and
  // moved away.
  EXPECT_EQ(messages.find("damaged"), std::string::npos) << messages;
  ::chmod((dir / "settings.json").c_str(), 0644);
  // The child tried to save level 5. The old text is still there, so the save was held back. The
  // mode is restored just before, since the parent may not be root.
  EXPECT_EQ(ReadAll(dir / "settings.json"), stored) << "the store is not saved over";
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.damaged"));
}

// Renaming needs write permission on the folder, not on the file. With mode 0555 the file can be
// read and found damaged, but not moved aside.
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
  // The save of level 5 must not replace the file either, as its content would then be kept
  // nowhere.
  EXPECT_EQ(ReadAll(dir / "settings.json"), "level=3");
}

TEST_F(Engine_Settings, AFolderInPlaceOfTheStoreIsLeftAlone) {
  std::filesystem::create_directories(DataDir() / "settings.json");
  Restart();
  EXPECT_EQ(engine().Settings().GetInt("level", 1), 1);
  // A save that replaced whatever bears the name would do harm here, so it has to be refused and
  // reported.
  engine().Settings().SetInt("level", 2);
  engine().Settings().Save();
  EXPECT_TRUE(std::filesystem::is_directory(DataDir() / "settings.json"));
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "settings.json.damaged"));
  // One message comes from opening and the other from saving, so all are joined and searched
  // without regard to their order.
  std::string all;
  for (const auto& m : Messages()) all += m + "\n";
  EXPECT_NE(all.find("cannot be read (it is a folder)"), std::string::npos) << all;
  EXPECT_NE(all.find("not saved"), std::string::npos) << all;
}

// Whatever waits at the old temporary name (a link to another file, a FIFO) is neither
// followed nor opened: the save lands in settings.json, and the planted entry is left alone.
TEST_F(Engine_Settings, ASaveNeverOpensWhatIsPlantedAtATemporaryName) {
  // Stands for a file outside the store. A save that wrote through the link would change its text.
  const auto victim = DataDir() / "victim.txt";
  const auto tmp = DataDir() / "settings.json.tmp";
  struct Row {
    const char* name;
    std::function<void()> plant;
  } rows[] = {
      {"link to another file", [&] { std::filesystem::create_symlink(victim, tmp); }},
      {"dangling link", [&] { std::filesystem::create_symlink(DataDir() / "nowhere", tmp); }},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(tmp.c_str(), 0644), 0); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The wipe also removes the planted entry of the last row, without which creating the next one
    // would fail.
    std::filesystem::remove_all(DataDir());
    std::filesystem::create_directories(DataDir());
    std::ofstream(victim) << "keep me";
    row.plant();
    // A reader on the FIFO, so that a save that opened it would not block but write into it.
    const int reader = ::open(tmp.c_str(), O_RDONLY | O_NONBLOCK);
    Restart();
    engine().Settings().SetInt("level", 6);
    engine().Settings().Save();
    // The reader stays open until the save is over. For the dangling link the open gave -1, and
    // there is nothing to close.
    if (reader >= 0) ::close(reader);
    EXPECT_EQ(ReadAll(victim), "keep me");
    // symlink_status looks at the entry itself, so a planted link renamed into place would not
    // count as a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(DataDir() / "settings.json")));
    // Asking the plain way would follow the dangling link and call it absent.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(tmp)));
    Restart();
    EXPECT_EQ(engine().Settings().GetInt("level", 1), 6);
  }
}

TEST_F(Engine_Settings, AStoreAboveTheSizeLimitIsDamagedWithoutBeingRead) {
  // A well-formed store padded with blanks: only its size tells the two rows apart.
  const std::string store = "{\"level\": 3}";
  struct Row {
    const char* name;
    // Size of the whole file in bytes. The store text takes 12 of them and blanks fill the rest,
    // so both rows hold the same valid JSON.
    size_t size;
    // Also tells the outcome: 3 is read from the file, while 1 is the default after the file was
    // set aside.
    int level;
  } rows[] = {
      {"at the limit", SettingsFile::kMaxStoreBytes, 3},
      {"one byte over", SettingsFile::kMaxStoreBytes + 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(DataDir());
    std::filesystem::create_directories(DataDir());
    std::ofstream(DataDir() / "settings.json")
        << store << std::string(row.size - store.size(), ' ');
    Restart();
    EXPECT_EQ(engine().Settings().GetInt("level", 1), row.level);
    const bool damaged = row.level == 1;
    EXPECT_EQ(std::filesystem::exists(DataDir() / "settings.json.damaged"), damaged);
    if (damaged) {
      ASSERT_FALSE(Messages().empty());
      EXPECT_NE(Messages().back().find("larger than 1048576 bytes"), std::string::npos)
          << Messages().back();
    }
  }
}

// A child process that opens a store on `dir` and runs `body` on it. Exit codes: 0 done, 10
// refused because another run holds the folder, 1 anything else.
pid_t StartStoreRun(const std::filesystem::path& dir, int startPipe,
                    const std::function<bool(SettingsFile&)>& body) {
  // The fork comes before the store is opened, so it is the child that holds the folder, and its
  // end frees it. The parent returns at once with the process id for WaitFor().
  const pid_t child = ::fork();
  if (child != 0) return child;
  char go;
  // With a pipe the child waits here for its one byte. With -1 it starts right away.
  if (startPipe >= 0 && ::read(startPipe, &go, 1) < 0) ::_exit(1);
  std::string messages;
  SettingsFile store(dir, [&](const std::string& m) { messages += m + "\n"; });
  // Being refused without saying so counts as an error, so it gives 1 and not 10.
  if (store.InUseElsewhere())
    ::_exit(messages.find("is in use by another run") != std::string::npos ? 10 : 1);
  // The body has to run first: its saves add to the messages that the other two conditions search.
  const bool ok = body(store) && messages.find("damaged") == std::string::npos &&
                  messages.find("not saved") == std::string::npos;
  ::_exit(ok ? 0 : 1);
}

// A child killed by a signal has no exit code. It gets 128, which is none of the codes
// StartStoreRun() uses.
int WaitFor(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

TEST_F(Engine_Settings, ASecondRunOnTheSameFolderIsRefusedWhileTheFirstHoldsIt) {
  const auto dir = DataDir() / "shared";
  // Two pipes set the order: through `held` the first run says that it has the folder, and through
  // `release` it is told to finish.
  int held[2], release[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t first = StartStoreRun(dir, -1, [&](SettingsFile& store) {
    store.SetInt("level", 4);
    store.Save();
    char c = 1, done;
    // Blocks inside the body, and so with the store still open, until the parent writes to
    // `release`.
    return ::write(held[1], &c, 1) == 1 && ::read(release[0], &done, 1) >= 0;
  });
  char c;
  // Waiting here makes sure that the second run starts while the first has the folder, whatever
  // the scheduler does.
  ASSERT_EQ(::read(held[0], &c, 1), 1) << "the first run holds the store";
  // If this run were let in, it would put level back to 1, and the third run would see that.
  const pid_t second = StartStoreRun(dir, -1, [](SettingsFile& store) {
    store.SetInt("level", 1);
    store.Save();
    return true;
  });
  EXPECT_EQ(WaitFor(second), 10) << "refused, and says so";
  ASSERT_EQ(::write(release[1], &c, 1), 1);
  EXPECT_EQ(WaitFor(first), 0);
  for (int fd : {held[0], held[1], release[0], release[1]}) ::close(fd);
  // Once the first has ended, the folder is free again, and its progress is there.
  const pid_t third =
      StartStoreRun(dir, -1, [](SettingsFile& store) { return store.GetInt("level", 1) == 4; });
  EXPECT_EQ(WaitFor(third), 0);
}

// Rounds of saving and starting runs released at once on one folder: each run either has the
// folder to itself or is refused; none sees a partial store, none resets, none loses a save.
TEST_F(Engine_Settings, RunsStartedTogetherOnOneFolderNeverResetOrLoseProgress) {
  const auto dir = DataDir() / "together";
  {
    // The inner block closes this store before the first child starts. Held open, it would have
    // every run refused.
    SettingsFile seed(dir, nullptr);
    seed.SetInt("level", 7);
    seed.Save();
  }
  constexpr int kRounds = 20, kSavers = 4, kStarters = 4;
  std::map<std::string, int> saved;  // what the runs that were not refused stored
  for (int round = 1; round <= kRounds; ++round) {
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<std::pair<pid_t, std::string>> runs;
    for (int i = 0; i < kSavers; ++i) {
      // A key for each saver: a run that wrote back an outdated copy of the store would lose
      // another saver's key, which the last check would find.
      const std::string key = "saver" + std::to_string(i);
      runs.emplace_back(StartStoreRun(dir, start[0],
                                      [key, round](SettingsFile& store) {
                                        // No run writes level, so anything but the seeded 7 means
                                        // that the store was reset or only partly read.
                                        if (store.GetInt("level", 1) != 7) return false;
                                        for (int k = 0; k < 20; ++k) {
                                          // Values grow with time: round 3 writes 300 to 319. An
                                          // older value at the end is therefore a lost save.
                                          store.SetInt(key, round * 100 + k);
                                          store.Save();
                                        }
                                        return true;
                                      }),
                        key);
    }
    for (int i = 0; i < kStarters; ++i)
      runs.emplace_back(
          StartStoreRun(dir, start[0],
                        [](SettingsFile& store) { return store.GetInt("level", 1) == 7; }),
          "");
    // One byte for each run releases them all at once (each child holds the write end too, so
    // closing it would never reach them).
    const std::string go(runs.size(), 'g');
    // The bytes wait in the pipe, so a child that has not reached its read yet still finds one.
    ASSERT_EQ(::write(start[1], go.data(), go.size()), static_cast<ssize_t>(go.size()));
    ::close(start[0]);
    ::close(start[1]);
    // All runs of a round are waited for before the next begins, so refusals come only from runs
    // of the same round.
    for (const auto& [pid, key] : runs) {
      const int code = WaitFor(pid);
      EXPECT_TRUE(code == 0 || code == 10) << "round " << round << ": exit " << code;
      // Only a run that ended with 0 had its saves accepted; its last one was k = 19. A refused
      // saver leaves the value of an earlier round in force.
      if (code == 0 && !key.empty()) saved[key] = round * 100 + 19;
    }
  }
  // Opened after the last child has ended, so the folder is free and the file holds its final
  // state.
  SettingsFile after(dir, nullptr);
  EXPECT_EQ(after.GetInt("level", 1), 7);
  for (const auto& [key, value] : saved) EXPECT_EQ(after.GetInt(key, -1), value) << key;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
}

TEST_F(Engine_Settings, DeleteAllEmptiesTheStore) {
  engine().Settings().SetInt("PolicyAgreed", 1);
  engine().Settings().Save();
  engine().Settings().DeleteAll();
  // Deleting needs a save like any other change, and the restart shows that the empty store
  // reached the disk.
  engine().Settings().Save();
  Restart();
  EXPECT_FALSE(engine().Settings().HasKey("PolicyAgreed"));
}

}  // namespace
}  // namespace sw::test
