/*
 * Checks how Preferences passes values between its single instance in memory and the settings
 * store on disk. The instance takes its values from the store when it is first used, and a setter
 * writes them back at once. Tests that want to see what was really saved therefore call
 * RestartProgram between writing and reading.
 */
#include "app/GameRegistry.h"
#include "support/EngineFixture.h"

#include "flow/Preferences.h"
#include "host/Host.h"
#include "host/Services.h"

#include <fstream>

namespace sw::test {
namespace {

class Flow_Preferences : public EngineFixture {
 protected:
  // A restart of the program: a new engine on the same data folder and a fresh run-wide state.
  void RestartProgram() {
    // Renewing just the engine would leave the old Preferences instance in place, and its values
    // could hide a failed save.
    ResetGameStatics();
    Restart();
  }
};

TEST_F(Flow_Preferences, FirstStartReadsDefaults) {
  Preferences& p = Preferences::Instance();
  EXPECT_EQ(p.Level(), 1);
  EXPECT_EQ(p.LevelUnlock(), 1);
  EXPECT_EQ(p.Score(), 0);
  EXPECT_EQ(p.RateUs(), 1);
  EXPECT_EQ(p.Control(), 1);
  EXPECT_EQ(p.SwordSelected(), 1);
  EXPECT_EQ(p.Sword1Unlock(), 0);
  EXPECT_EQ(p.Sword2Unlock(), 0);
  // Reading defaults writes nothing; the key appears once a setter has run.
  EXPECT_FALSE(host().Settings().HasKey("level"));
  EXPECT_EQ(&p, &Preferences::Instance());
}

TEST_F(Flow_Preferences, SetterWritesAllKeysAndSavesAtOnce) {
  host().Settings().SetInt("levelUnlock", 4);
  host().Settings().SetInt("rateUs", 9);
  // One setter stores the eight keys together. The planted 4 and 9 must come back unchanged, which
  // shows they were loaded first and not overwritten with defaults.
  Preferences::Instance().Level(3);

  // The store was saved by the setter: a restart without any further save still sees it all.
  RestartProgram();
  SettingsStore& store = host().Settings();
  for (const char* key : {"level", "levelUnlock", "score", "rateUs", "control", "swordSelected",
                          "sword1Unlock", "sword2Unlock"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store.HasKey(key));
  }
  EXPECT_EQ(store.GetInt("level", 0), 3);
  EXPECT_EQ(store.GetInt("levelUnlock", 0), 4);
  EXPECT_EQ(store.GetInt("rateUs", 0), 9);
  EXPECT_EQ(store.GetInt("control", 0), 1);
  EXPECT_EQ(Preferences::Instance().Level(), 3);
}

TEST_F(Flow_Preferences, ResetEmptiesTheStoreConsentIncluded) {
  Preferences& p = Preferences::Instance();
  p.LevelUnlock(7);
  host().Settings().SetInt("PolicyAgreed", 1);
  p.Reset();
  EXPECT_EQ(p.LevelUnlock(), 1);
  // Preferences does not write this key itself, so its absence shows that the whole store was
  // emptied.
  EXPECT_FALSE(host().Settings().HasKey("PolicyAgreed"));
  RestartProgram();
  EXPECT_FALSE(host().Settings().HasKey("PolicyAgreed"));
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 1);
}

TEST_F(Flow_Preferences, DamagedStoreStartsFromDefaults) {
  Preferences::Instance().Level(5);
  {
    // The inner block closes the file before the restart reads it. Level 5 stands complete before
    // the cut, yet 1 is expected: nothing is taken from a damaged file.
    std::ofstream out(DataDir() / "settings.json", std::ios::trunc);
    out << "{ \"level\": 5, \"levelUnlock\": ";  // cut off mid-write
  }
  RestartProgram();
  EXPECT_EQ(Preferences::Instance().Level(), 1);
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 1);
}

TEST_F(Flow_Preferences, ClampToLevelsKeepsStoredValuesInRange) {
  struct Row {
    const char* name;
    int value, levels, expected;
  } rows[] = {
      {"in range stays", 3, 20, 3},
      {"zero goes to the first level", 0, 20, 1},
      {"negative goes to the first level", -4, 20, 1},
      {"beyond the last goes to the last", 99, 20, 20},
      {"no levels still gives level 1", 5, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Where the bounds conflict the lower one wins: 5 with 0 levels gives 1, not 0.
    EXPECT_EQ(ClampToLevels(row.value, row.levels), row.expected);
  }
}

}  // namespace
}  // namespace sw::test
