/*
 * Drives the game manager through start-up, both endings, pause and its buttons, and checks the
 * panels, stored progress, log lines and clock that result. `Start` writes the progress before it
 * builds the scene, so that the start-up frame finds it, and returns a rig through which the tests
 * reach the scene's parts. The endings act after delays in scaled time, so most tests call a
 * method and then advance the clock to just before and just after the moment in question. Tests
 * with several rows reset the game's statics first, to keep one row's state out of the next.
 */
#include "app/GameRegistry.h"
#include "flow/GameplayRig.h"
#include "support/EngineFixture.h"

#include "flow/Preferences.h"
#include "host/Host.h"
#include "host/Services.h"

namespace sw::test {
namespace {

class Flow_GameManager : public EngineFixture {
 protected:
  // Stores progress, builds a scene of `levels` levels and runs its start-up frame.
  GameplayRig Start(int levels, int level, int unlock) {
    host().Settings().SetInt("level", level);
    host().Settings().SetInt("levelUnlock", unlock);
    EmptyScene();
    GameplayRig rig = BuildGameplay(engine(), levels);
    // Start-up happens in this frame, not while building. A test that has to change the rig before
    // it must build the scene itself, as the test level one does.
    StepFrames(1);
    return rig;
  }
  Preferences& Prefs() { return Preferences::Instance(); }
};

TEST_F(Flow_GameManager, StartUpActivatesTheStoredLevelOnItsSpawnPoint) {
  // Both are left as a paused game would leave them; start-up has to undo them, which is checked
  // further down.
  host().SetTimeScale(0);
  host().SetAudioPaused(true);
  GameplayRig rig = Start(5, 3, 3);
  EXPECT_EQ(GameManager::Instance.Get(), rig.gm);
  EXPECT_EQ(rig.lm->curLevel, 3);
  // Level numbers count from 1 and `Levels` from 0, so level 3 is element 2.
  EXPECT_TRUE(rig.lm->Levels[2]->ActiveSelf());
  EXPECT_FALSE(rig.lm->Levels[1]->ActiveSelf());
  EXPECT_TRUE(SamePosition(rig.worker->Position(), Vec3(300, 0, -5)));
  EXPECT_NEAR(rig.worker->EulerAngles().y, 30.0f, 1e-3f);
  EXPECT_TRUE(Logged("level 3"));
  EXPECT_FLOAT_EQ(host().TimeScale(), 1.0f);
  EXPECT_FALSE(host().AudioPaused());
  EXPECT_FALSE(rig.pnPleaseWait->ActiveSelf());
  EXPECT_EQ(rig.gm->levelManager.Get(), rig.lm);  // found by type
}

TEST_F(Flow_GameManager, TestLevelOverridesAndStoresTheLevel) {
  host().Settings().SetInt("level", 2);
  EmptyScene();
  GameplayRig rig = BuildGameplay(engine(), 6);
  // Set between building and the first frame, the only moment at which start-up can still see it;
  // `Start` leaves no such gap.
  rig.lm->testLevel = true;
  rig.lm->testLevelNum = 5;
  StepFrames(1);
  EXPECT_TRUE(rig.lm->Levels[4]->ActiveSelf());
  // The stored 2 has been overwritten, so the override outlasts this run.
  EXPECT_EQ(host().Settings().GetInt("level", 0), 5);
  EXPECT_TRUE(Logged("level 5"));
}

TEST_F(Flow_GameManager, DamagedStoredLevelPlaysTheNearestLevel) {
  struct Row {
    const char* name;
    // The stored number is clamped to 1..4, the levels of this scene: 99 plays 4, while 0 and -3
    // play 1.
    int stored, played;
  } rows[] = {
      {"beyond the last level", 99, 4},
      {"zero", 0, 1},
      {"negative", -3, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetGameStatics();
    GameplayRig rig = Start(4, row.stored, 1);
    EXPECT_EQ(rig.lm->curLevel, row.played);
    EXPECT_TRUE(rig.lm->Levels[row.played - 1]->ActiveSelf());
    // The corrected number replaces the damaged one in the preferences, and it is not reported as
    // a content error.
    EXPECT_EQ(Prefs().Level(), row.played);
    EXPECT_TRUE(engine().ContentErrors().empty());
  }
}

TEST_F(Flow_GameManager, LevelCompleteTwiceRunsOneSequence) {
  GameplayRig rig = Start(5, 1, 1);
  rig.gm->LevelComplete();
  rig.gm->LevelComplete();
  EXPECT_EQ(LogCount("Level Complete Fun"), 1);
  // The panel is due 3 s after the completion: absent at 2.9 s, shown at 3.1 s.
  AdvanceSeconds(2.9);
  EXPECT_FALSE(rig.pnLevelComplete->ActiveSelf());
  AdvanceSeconds(0.2);
  EXPECT_EQ(LogCount("Level Complete"), 1);
  EXPECT_TRUE(rig.pnLevelComplete->ActiveSelf());
  EXPECT_FALSE(rig.pnGamePlay->ActiveSelf());
  EXPECT_EQ(Prefs().LevelUnlock(), 2);
  EXPECT_FALSE(host().AudioPaused());
  // The sound still runs when the panel appears and is paused by 5.1 s.
  AdvanceSeconds(2.0);
  EXPECT_TRUE(host().AudioPaused());  // paused whether or not an interstitial was shown
}

TEST_F(Flow_GameManager, FirstEndingWins) {
  struct Row {
    const char* name;
    bool completeFirst;
  } rows[] = {
      {"completion, then the countdown's game over", true},
      {"game over, then a completion", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetGameStatics();
    // Counted before the row, so that lines logged by the row before are left out.
    const int overBefore = LogCount("Game Over Fun");
    const int completeBefore = LogCount("Level Complete");
    GameplayRig rig = Start(5, 2, 2);
    if (row.completeFirst) {
      rig.gm->LevelComplete();
      // One second is less than the 3 s until the completion panel, so the second ending arrives
      // while the first is still waiting.
      AdvanceSeconds(1);
      rig.gm->GameOver();
    } else {
      rig.gm->GameOver("time");
      AdvanceSeconds(1);
      rig.gm->LevelComplete();
    }
    // Long enough for the losing ending to have shown its panel too, had it not been ignored.
    AdvanceSeconds(6);
    // Both flags end up true whichever ending came first, so they do not tell who won; the panels
    // and the unlocked level do.
    EXPECT_TRUE(rig.gm->isCompleted);
    EXPECT_TRUE(rig.gm->isOver);
    EXPECT_EQ(rig.pnLevelComplete->ActiveSelf(), row.completeFirst);
    EXPECT_EQ(rig.pnGameOver->ActiveSelf(), !row.completeFirst);
    EXPECT_EQ(Prefs().LevelUnlock(), row.completeFirst ? 3 : 2);
    // The log is not symmetrical: a game over that comes too late still writes its line, a
    // completion that comes too late does not.
    EXPECT_EQ(LogCount("Game Over Fun") - overBefore, 1);
    EXPECT_EQ(LogCount("Level Complete") - completeBefore, row.completeFirst ? 1 : 0);
    EXPECT_FALSE(rig.pnGamePlay->ActiveSelf());
  }
}

TEST_F(Flow_GameManager, UnlockRule) {
  struct Row {
    const char* name;
    // The unlocked level rises only if the level played is the newest one and not the last: 3 of 5
    // with 3 unlocked gives 4, 2 with 4 unlocked stays at 4, and 5 of 5 stays at 5.
    int levels, level, unlock, expectedUnlock;
    bool nextShown;
  } rows[] = {
      {"newest level unlocks the next", 5, 3, 3, 4, true},
      {"replaying an earlier level unlocks nothing", 5, 2, 4, 4, true},
      {"the last level unlocks nothing and hides next", 5, 5, 5, 5, false},
      {"the first level of a fresh store", 20, 1, 1, 2, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetGameStatics();
    GameplayRig rig = Start(row.levels, row.level, row.unlock);
    rig.gm->LevelComplete();
    AdvanceSeconds(3.1);
    EXPECT_EQ(Prefs().LevelUnlock(), row.expectedUnlock);
    // Read from the settings as well, to show that the new value was stored and not just held by
    // the preferences.
    EXPECT_EQ(host().Settings().GetInt("levelUnlock", 0), row.expectedUnlock);
    EXPECT_EQ(rig.nextButton->ActiveSelf(), row.nextShown);
  }
}

TEST_F(Flow_GameManager, NextButtonAdvancesOnlyBelowTheLastLevel) {
  struct Row {
    const char* name;
    int level, expected;
  } rows[] = {
      {"a middle level moves on", 2, 3},
      {"the last level is played again", 4, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetGameStatics();
    // All four levels are unlocked, so only the end of the list can hold the button back.
    GameplayRig rig = Start(4, row.level, 4);
    rig.gm->btn_Next();
    // The level is stored during the press itself; the scene changes with the next frame.
    EXPECT_EQ(Prefs().Level(), row.expected);
    EXPECT_EQ(host().Settings().GetInt("level", 0), row.expected);
    StepFrames(1);
    EXPECT_EQ(host().ActiveSceneName(), "LoadingScene");
  }
}

TEST_F(Flow_GameManager, PauseDelaysTheCompletionPanel) {
  GameplayRig rig = Start(5, 1, 1);
  rig.gm->LevelComplete();
  AdvanceSeconds(1);
  rig.gm->btn_pause();
  EXPECT_FLOAT_EQ(host().TimeScale(), 0.0f);
  EXPECT_TRUE(rig.pnPause->ActiveSelf());
  EXPECT_FALSE(rig.pnGamePlay->ActiveSelf());
  // Ten seconds at time scale 0 add nothing to the delay. With 1 s gone before the pause, the 1.9
  // s after it make 2.9 s, still too early, and the next 0.2 s pass the 3 s mark.
  AdvanceSeconds(10);
  EXPECT_FALSE(rig.pnLevelComplete->ActiveSelf());
  rig.gm->btn_resume();
  EXPECT_TRUE(rig.pnGamePlay->ActiveSelf());
  EXPECT_FALSE(rig.pnPause->ActiveSelf());
  AdvanceSeconds(1.9);
  EXPECT_FALSE(rig.pnLevelComplete->ActiveSelf());
  AdvanceSeconds(0.2);
  EXPECT_TRUE(rig.pnLevelComplete->ActiveSelf());
}

TEST_F(Flow_GameManager, LastLevelCompleteFunctionSwapsPicturesThenCompletes) {
  GameplayRig rig = Start(5, 1, 1);
  rig.gm->lastLevelCompleteFunction();
  EXPECT_FALSE(rig.construction->ActiveSelf());
  EXPECT_TRUE(rig.completionPicture->ActiveSelf());
  // The pictures swap at once, but the completion itself follows 2 s later: not yet at 1.9 s,
  // logged by 2.1 s.
  AdvanceSeconds(1.9);
  EXPECT_FALSE(Logged("Level Complete Fun"));
  AdvanceSeconds(0.2);
  EXPECT_TRUE(Logged("Level Complete Fun"));
}

TEST_F(Flow_GameManager, ReplayAndMainMenuShowThePleaseWaitOverlay) {
  GameplayRig rig = Start(5, 2, 2);
  host().SetTimeScale(0);
  rig.gm->btn_MainMenu();
  EXPECT_FLOAT_EQ(host().TimeScale(), 1.0f);
  EXPECT_TRUE(rig.pnPleaseWait->ActiveSelf());
  // Hidden again so that the next check proves replay shows the overlay itself.
  rig.pnPleaseWait->SetActive(false);
  rig.gm->btn_Replay();
  EXPECT_TRUE(rig.pnPleaseWait->ActiveSelf());
  EXPECT_EQ(Prefs().Level(), 2);
}

TEST_F(Flow_GameManager, AdsFunctionOpensTheBoundLink) {
  GameplayRig rig = Start(2, 1, 1);
  rig.gm->AdsFunction("https://example.org/more");
  // An ASSERT, because the next line reads the first element.
  ASSERT_EQ(engine().OpenedUrls().size(), 1u);
  EXPECT_EQ(engine().OpenedUrls()[0], "https://example.org/more");
}

}  // namespace
}  // namespace sw::test
