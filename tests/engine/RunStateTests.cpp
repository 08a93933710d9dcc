// Run-wide state: every class-wide value of the game starts fresh with each run in one process,
// a state that no folder registered stops the program, and the game folders declare no
// class-wide value outside a run-wide state.
#include "app/GameRegistry.h"
#include "support/EngineFixture.h"

#include "flow/GameManager.h"
#include "flow/KeepAcrossScenes.h"
#include "flow/MainMenuUI.h"
#include "flow/Preferences.h"
#include "host/Registry.h"
#include "machines/DigArea.h"
#include "monetization/AdmobMediation.h"
#include "monetization/PromoIcon.h"
#include "objectives/DetectRods.h"
#include "player/touchScript.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace sw::test {
namespace {

using Engine_RunState = EngineFixture;

// Each row pairs a way to spoil one value with a check that it is as new. All rows are spoiled
// first and then cleared by a single reset, so a value the reset misses is named by its row.
TEST_F(Engine_RunState, EveryClassWideValueStartsFreshWithTheNextRun) {
  // Gives the rows that store a component pointer a real component to point to.
  SceneObject& holder = Spawn("Holder");
  struct Row {
    const char* name;
    std::function<void()> dirty;  // what a run leaves behind
    std::function<bool()> fresh;  // as a fresh start of the program has it
  } rows[] = {
      {"Preferences instance", [] { Preferences::Instance(); },
       [] { return Preferences::_instance == nullptr; }},
      {"GameManager.Instance", [&] { GameManager::Instance = &holder.Add<GameManager>(); },
       [] { return !GameManager::Instance; }},
      {"KeepAcrossScenes.created", [] { KeepAcrossScenes::created = true; },
       [] { return !KeepAcrossScenes::created; }},
      {"MainMenuUI.firstLoad", [] { MainMenuUI::firstLoad = true; },
       [] { return !MainMenuUI::firstLoad; }},
      {"DigArea.isFilled", [] { DigArea::isFilled = true; }, [] { return !DigArea::isFilled; }},
      {"DigArea.hasSand", [] { DigArea::hasSand = true; }, [] { return !DigArea::hasSand; }},
      {"DetectRods.countTotalTimes", [] { DetectRods::countTotalTimes = 1; },
       [] { return DetectRods::countTotalTimes == 0; }},
      {"touchScript.instance_touchScript",
       [&] { touchScript::instance_touchScript = &holder.Add<touchScript>(); },
       [] { return !touchScript::instance_touchScript; }},
      {"AdmobMediation instance",
       [&] { AdmobMediation::_instance = &holder.Add<AdmobMediation>(); },
       [] { return !AdmobMediation::_instance; }},
      {"AdmobMediation completion event",
       [] { AdmobMediation::OnRewardedVideoCompletedEvent.Add(nullptr, [] {}); },
       [] { return AdmobMediation::OnRewardedVideoCompletedEvent.Count() == 0; }},
      {"PromoIcon.pickGame", [] { PromoIcon::pickGame = 2; },
       [] { return PromoIcon::pickGame == 0; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(row.fresh()) << "a test starts as a fresh run";
    row.dirty();
    // Proves that dirty really changes what fresh looks at; otherwise the last loop would pass
    // even if the reset did nothing.
    EXPECT_FALSE(row.fresh());
  }
  ResetGameStatics();  // the next run starts
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(row.fresh());
  }
  EXPECT_EQ(GameManager::Instance.Label(), std::string("GameManager.Instance"))
      << "an empty instance still names itself in a content error";
}

// Used by the death test alone. Its type name is part of the message expected there.
struct Forgotten {
  int value = 0;
};

TEST(Engine_RunStateDeathTest, AStateNoFolderRegisteredStopsTheNextRunStart) {
  // In this style the child process runs the test program again from its start instead of only
  // forking, which is the safer choice when other threads may exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in the child process, so neither the value nor the unregistered state reaches
  // the tests that follow. Get comes first so that there is a state for the reset to complain
  // about.
  EXPECT_DEATH(
      {
        RunState<Forgotten>::Get().value = 1;
        ResetGameStatics();
      },
      "run-wide state Forgotten is not registered");
}

// A class-wide variable in a header: `static` without `constexpr`, `const` or a parameter list,
// and not a reference (a reference is bound to a field of the folder's run-wide state).
bool DeclaresBareStatic(const std::string& line) {
  // Excluding parentheses up to the semicolon leaves out functions, and excluding & leaves out
  // references. The lookahead drops constexpr and const. The regex itself is built on the first
  // call and then reused for every line.
  static const std::regex pattern(R"(^\s*static\s+(?!constexpr\b|const\b)[^()&]*;)");
  return std::regex_search(line, pattern);
}

// The table tries the pattern on known lines first, so that a clean scan of the headers means
// something.
TEST(Engine_RunStateSources, GameFoldersKeepClassWideValuesInTheirRunState) {
  struct Row {
    const char* line;
    bool bare;
  } rows[] = {
      {"  static bool created;", true},
      {"  static std::unique_ptr<Preferences> _instance;", true},
      {"  static int count = 0;", true},
      {"  static bool& created;", false},
      {"  static constexpr float kWalkSpeed = 1.2f;", false},
      {"  static const int kMax = 3;", false},
      {"  static Preferences& Instance();", false},
      {"  static float ClampAngle(float angle, float min, float max);", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(DeclaresBareStatic(row.line), row.bare);
  }

  int headers = 0;
  for (const char* folder : {"flow", "player", "machines", "objectives", "monetization"}) {
    // Looks only at the files directly in each folder, not in folders below it.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SW_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".h") continue;
      ++headers;
      std::ifstream in(entry.path());
      std::string line;
      // Counts from 1, as editors do, so the failure message leads straight to the line.
      for (int number = 1; std::getline(in, line); ++number)
        EXPECT_FALSE(DeclaresBareStatic(line))
            << entry.path().generic_string() << ":" << number << ": " << line
            << " (keep it in the folder's run-wide state)";
    }
  }
  // A scan that found no header would pass without having checked anything.
  EXPECT_GT(headers, 0) << "the game folders were found";
}

}  // namespace
}  // namespace sw::test
