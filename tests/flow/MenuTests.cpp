/*
 * Drives the menu components in scenes built by hand and checks what they store, show, hide and
 * log. Components are added and wired first, and a stepped frame then runs their start-up. The
 * settings store and the static state outlive a scene, so tests that need a fresh run reset them
 * explicitly, while the rate counter test relies on their staying. Restart puts a new engine on
 * the same data folder, which tells saved values from those held in memory.
 */
#include "app/GameRegistry.h"
#include "support/EngineFixture.h"

#include "flow/KeepAcrossScenes.h"
#include "flow/LevelSelection.h"
#include "flow/MainMenuUI.h"
#include "flow/Preferences.h"
#include "flow/PrivacyPolicyController.h"
#include "flow/SampleScene.h"
#include "host/Host.h"
#include "host/Services.h"
#include "monetization/AdmobMediation.h"

#include <string>

namespace sw::test {
namespace {

class Flow_Menus : public EngineFixture {
 protected:
  // A level selection of `count` buttons, each with a "lock" child carrying an image.
  LevelSelection& SpawnSelection(int count) {
    SceneObject& root = Spawn("LevelSelection");
    // Kept inactive so that a test can still set multipleLocks before SetActive(true) lets the
    // start-up run.
    root.SetActive(false);
    LevelSelection& selection = root.Add<LevelSelection>();
    selection.lockSprite = "lock";
    for (int i = 0; i < count; ++i) {
      SceneObject& b = Spawn("Level" + std::to_string(i + 1), &root);
      Button& button = b.Add<Button>();
      Spawn("lock", &b).Add<Image>();
      // Both lists grow in step, so one index serves both: button "Level1" is levels[0] and its
      // own picture is "lock0".
      selection.levels.push_back(&button);
      selection.multipleLockSprite.push_back("lock" + std::to_string(i));
    }
    return selection;
  }
  static SceneObject& Lock(LevelSelection& s, int i) {
    return *s.levels[i]->Owner().FindChild("lock");
  }
};

TEST_F(Flow_Menus, LevelLocksFollowTheUnlockedCount) {
  struct Row {
    const char* name;
    int unlock;
    bool multiple;
    int open;  // buttons 0..open-1 are playable
  } rows[] = {
      {"fresh store: only the first level", 1, false, 1},
      {"three unlocked", 3, false, 3},
      {"one picture per lock", 2, true, 2},
      {"damaged: zero still opens the first", 0, false, 1},
      {"damaged: beyond the last opens all", 50, false, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The statics go before the store is written, so that Preferences reads this row's count and
    // not one held from the row before.
    ResetGameStatics();
    EmptyScene();
    host().Settings().SetInt("levelUnlock", row.unlock);
    LevelSelection& s = SpawnSelection(6);
    s.multipleLocks = row.multiple;
    // Stands for a pause left over from play; the selection has to put the scale back to 1 when it
    // starts.
    host().SetTimeScale(0);
    s.Owner().SetActive(true);
    StepFrames(1);
    EXPECT_FLOAT_EQ(host().TimeScale(), 1.0f);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      // With three unlocked, buttons 0 to 2 are enabled with their locks hidden, and 3 to 5 are
      // disabled with their locks shown. A stored 50 is held to the six buttons, so no lock is
      // left.
      const bool open = i < row.open;
      EXPECT_EQ(s.levels[i]->Enabled(), open);
      EXPECT_EQ(Lock(s, i).ActiveSelf(), !open);
      if (!open) {
        EXPECT_EQ(Lock(s, i).Get<Image>()->sprite,
                  row.multiple ? "lock" + std::to_string(i) : std::string("lock"));
      }
    }
    // An unlock count out of range is brought back into it quietly, without a content error.
    EXPECT_TRUE(engine().ContentErrors().empty());
  }
}

TEST_F(Flow_Menus, LevelButtonStoresItsLevel) {
  LevelSelection& s = SpawnSelection(3);
  s.Owner().SetActive(true);
  StepFrames(1);
  // The argument is the level number counted from 1, not an index: 3 is the last of the three
  // buttons.
  s.btnSelectLevel(3);
  EXPECT_EQ(host().Settings().GetInt("level", 0), 3);
  // The statics and the engine are both renewed, so the 3 read below has to come from the saved
  // store.
  ResetGameStatics();
  Restart();
  EXPECT_EQ(Preferences::Instance().Level(), 3);
}

TEST_F(Flow_Menus, RateCounterCountsOpeningsOfTheMainMenu) {
  // Openings 1..16 store 2..17; "in rateus" on the 7th and the 15th.
  std::vector<int> rateLines;
  for (int opening = 1; opening <= 15; ++opening) {
    // Just the scene is new on each pass. The stored count is left alone, which is what lets it
    // climb from one opening to the next.
    EmptyScene();
    SceneObject& menu = Spawn("MainMenu");
    MainMenuUI& ui = menu.Add<MainMenuUI>();
    ui.TemporaryLoading = &Spawn("TemporaryLoading");
    StepFrames(1);
    EXPECT_FALSE(ui.TemporaryLoading->ActiveSelf());
    ASSERT_TRUE(ui.srcBtnClick);
    if (opening == 1) {
      EXPECT_TRUE(Logged("2"));
      EXPECT_EQ(host().Settings().GetInt("rateUs", 0), 2);
    }
    // Looking at the 6th and the 7th opening pins the first line to the 7th, the one that stores
    // 8; the second falls on the 15th, which stores 16.
    if (opening == 6) {
      EXPECT_FALSE(Logged("in rateus"));
    }
    if (opening == 7) {
      EXPECT_EQ(LogCount("in rateus"), 1);
    }
  }
  EXPECT_EQ(LogCount("in rateus"), 2);
  EXPECT_EQ(Preferences::Instance().RateUs(), 16);
}

TEST_F(Flow_Menus, ConsentIsStoredDurablyAndSkipsTheScreenLater) {
  SceneObject& screen = Spawn("Consent");
  PrivacyPolicyController& consent = screen.Add<PrivacyPolicyController>();
  consent.PrivacyPolicyLink = "https://example.org/privacy";
  StepFrames(2);
  EXPECT_TRUE(screen.ActiveSelf());  // waits for a button
  consent.OnClickPrivayButton();
  EXPECT_EQ(engine().OpenedUrls().back(), "https://example.org/privacy");
  consent.OnClickContinueButton();
  EXPECT_FALSE(screen.ActiveSelf());
  EXPECT_EQ(host().Settings().GetInt("PolicyAgreed", 0), 1);

  // A crash right after the tap: nothing else saved the store, the consent is still there.
  Restart();
  EXPECT_EQ(host().Settings().GetInt("PolicyAgreed", 0), 1);
  std::string error;
  // Boot opens the game's own first scene, not a hand-built one. That is still Consent, but with
  // the agreement stored it gives way to Splash after one frame and without a button.
  ASSERT_TRUE(engine().Boot(&error)) << error;
  EXPECT_EQ(host().ActiveSceneName(), "Consent");
  StepFrames(1);
  EXPECT_EQ(host().ActiveSceneName(), "Splash");
}

TEST_F(Flow_Menus, QuitButtonQuits) {
  Spawn("Consent").Add<PrivacyPolicyController>().OnClickQuitButton();
  EXPECT_TRUE(engine().QuitRequested());
}

TEST_F(Flow_Menus, OnlyTheFirstKeptObjectSurvives) {
  SceneObject& first = Spawn("Music");
  first.Add<KeepAcrossScenes>();
  EXPECT_TRUE(KeepAcrossScenes::created);
  EXPECT_TRUE(Logged("Dont destroy : Music"));
  // A Ref, because the object is destroyed below: the Ref then tests false, where a plain
  // reference would dangle.
  Ref<SceneObject> other(Spawn("Other"));
  other->Add<KeepAcrossScenes>();
  // The line is logged for the second object too, although that one is about to go, so the log
  // does not tell which object survived.
  EXPECT_TRUE(Logged("Dont destroy : Other"));
  StepFrames(1);
  EXPECT_FALSE(other);
  engine().NewEmptyScene("Next");
  EXPECT_NE(engine().Find("/Music"), nullptr);
}

TEST_F(Flow_Menus, SampleSceneCountsRewardsWhileEnabled) {
  SceneObject& panel = Spawn("SamplePanel");
  SampleScene& sample = panel.Add<SampleScene>();
  sample.rewardText = &Spawn("RewardText", &panel).Add<Text>();
  // No frame is stepped before this: the sample listens from the moment it is added to an active
  // object.
  AdmobMediation::OnRewardedVideoCompletedEvent.Raise();
  EXPECT_EQ(sample.reward, 1);
  EXPECT_EQ(sample.rewardText->text, "1");
  sample.CheckReward();  // no ad mediation in this scene
  EXPECT_EQ(sample.rewardText->text, "Reward Not Available");
  panel.SetActive(false);
  AdmobMediation::OnRewardedVideoCompletedEvent.Raise();
  EXPECT_EQ(sample.reward, 1);
  // The event is static and outlives the panel, so disabling has to take the handler off it;
  // enabling alone put it there.
  EXPECT_EQ(AdmobMediation::OnRewardedVideoCompletedEvent.Count(), 0u);
}

}  // namespace
}  // namespace sw::test
