// The settings store: durability, restarts, crashes between write and rename, damaged files.
#include "support/EngineFixture.h"

#include "engine/SettingsFile.h"

#include <fstream>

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
    EXPECT_NE(Messages().back().find("cannot be read"), std::string::npos);
  }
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
