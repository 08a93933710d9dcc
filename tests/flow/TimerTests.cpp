/*
 * Checks the countdown and its label, the mission briefing and the letter-by-letter typer by
 * stepping engine time. SpawnTimer and SpawnBriefing build a component and leave its objects in
 * fixture fields, and the first stepped frame then starts it. A timer that runs out reaches the
 * GameManager of a BuildGameplay rig after a delay, so those tests count seconds from the moment
 * of running out. Waits are chosen a little to either side of the expected moment, since time
 * moves in whole frames.
 */
#include "flow/GameplayRig.h"
#include "support/EngineFixture.h"

#include "flow/AutoType.h"
#include "flow/MissionUI.h"
#include "flow/Timer.h"
#include "host/Host.h"
#include "host/Services.h"

namespace sw::test {
namespace {

class Flow_Timer : public EngineFixture {
 protected:
  Timer& SpawnTimer(float seconds) {
    SceneObject& label = Spawn("TimerText");
    text = &label.Add<Text>();
    Timer& timer = label.Add<Timer>();
    timer.timerText = text;
    timer.time = seconds;
    return timer;
  }
  Text* text = nullptr;
};

TEST_F(Flow_Timer, LabelFormat) {
  // Parts are cut off, not rounded, and the hundredths are padded to three digits: 75.25 s is 1
  // minute, 15 seconds and 25 hundredths, so "01:15:025". 199.983 s gives 98 hundredths, and 0.004
  // s gives none.
  struct Row {
    const char* name;
    float seconds;
    const char* expected;
  } rows[] = {
      {"minutes, seconds and hundredths", 75.25f, "01:15:025"},
      {"under a minute", 59.75f, "00:59:075"},
      {"the default after one frame", 200.0f - 1.0f / 60.0f, "03:19:098"},
      {"more than 99 minutes keeps every digit", 6000.5f, "100:00:050"},
      {"just above zero", 0.004f, "00:00:000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FormatCountdown(row.seconds), row.expected);
  }
}

TEST_F(Flow_Timer, FirstUpdateRunsOnTheStartFrame) {
  SpawnTimer(200);
  EXPECT_EQ(text->text, "");
  StepFrames(1);
  // The frame lasts 1/60 s, so 199.983 s are left. Had the first step waited for the following
  // frame, 200 s would still be due here.
  EXPECT_EQ(text->text, "03:19:098");
}

TEST_F(Flow_Timer, CountsPlayTimeAtAnyFrameRate) {
  struct Row {
    const char* name;
    float frameSeconds;
  } rows[] = {
      {"30 frames a second: one step a frame", 1.0f / 30.0f},
      {"60 frames a second: one step a frame", 1.0f / 60.0f},
      {"120 frames a second: a step every other frame", 1.0f / 120.0f},
      {"240 frames a second: a step every fourth frame", 1.0f / 240.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EmptyScene();
    engine().SetFrameDuration(row.frameSeconds);
    Timer& timer = SpawnTimer(1.0f);
    AdvanceSeconds(0.5);
    // Behind by at most one repeat interval, never by a share of the frames.
    EXPECT_NEAR(timer.time, 0.5f, 0.02f);
    EXPECT_FALSE(timer.isGameOver);
    // Makes 1.02 s in total: the extra 0.02 s covers the lag allowed above, so a timer of one
    // second has to be over at each of the four rates.
    AdvanceSeconds(0.52);
    EXPECT_TRUE(timer.isGameOver);
  }
}

TEST_F(Flow_Timer, WithoutALabelNothingIsScheduled) {
  Timer& timer = Spawn("Timer").Add<Timer>();
  // Short enough to run out many times over within the 3 seconds, so an unchanged value proves
  // that no step ran.
  timer.time = 0.1f;
  AdvanceSeconds(3);
  EXPECT_FALSE(timer.isGameOver);
  EXPECT_NEAR(timer.time, 0.1f, 1e-6f);
}

TEST_F(Flow_Timer, PauseFreezesTheCountdown) {
  Timer& timer = SpawnTimer(100);
  AdvanceSeconds(1);
  host().SetTimeScale(0);
  // The values to compare are taken two frames into the pause, so a step still due when the scale
  // changed would not count against the freeze.
  StepFrames(2);
  const std::string frozen = text->text;
  const float left = timer.time;
  AdvanceSeconds(5);
  EXPECT_EQ(text->text, frozen);
  EXPECT_FLOAT_EQ(timer.time, left);
  host().SetTimeScale(1);
  AdvanceSeconds(1);
  EXPECT_NEAR(timer.time, left - 1.0f, 0.05f);
}

TEST_F(Flow_Timer, RunningOutEndsTheLevelTwoSecondsLater) {
  host().Settings().SetInt("level", 2);
  GameplayRig rig = BuildGameplay(engine(), 3);
  Timer& timer = SpawnTimer(1.0f);
  // The timer runs out at about 1.0 s and the panel is due at about 3.0 s. The checks fall at 2.95
  // s, still closed, and at 3.15 s, open; the 3 seconds after that would show a second game over.
  AdvanceSeconds(1.05);
  EXPECT_TRUE(timer.isGameOver);
  const std::string last = text->text;
  const float left = timer.time;
  AdvanceSeconds(1.9);
  EXPECT_FALSE(rig.pnGameOver->ActiveSelf());
  AdvanceSeconds(0.2);
  EXPECT_TRUE(rig.pnGameOver->ActiveSelf());
  AdvanceSeconds(3);
  EXPECT_EQ(LogCount("Game Over Fun"), 1);
  EXPECT_EQ(text->text, last);
  EXPECT_EQ(timer.time, left) << "the countdown stops where it ran out";
}

TEST_F(Flow_Timer, RunningOutAfterCompletionChangesNothingOnScreen) {
  GameplayRig rig = BuildGameplay(engine(), 3);
  SpawnTimer(1.0f);
  StepFrames(1);
  rig.gm->LevelComplete();
  // Covers the second on the timer and the two-second delay after it, so the late game over has
  // had its chance to replace the complete panel.
  AdvanceSeconds(6);
  EXPECT_TRUE(rig.gm->isOver);
  EXPECT_TRUE(rig.pnLevelComplete->ActiveSelf());
  EXPECT_FALSE(rig.pnGameOver->ActiveSelf());
}

class Flow_MissionUI : public EngineFixture {
 protected:
  MissionUI& SpawnBriefing(int level) {
    // Stored before the component starts, because its start picks the briefing by this value.
    host().Settings().SetInt("level", level);
    SceneObject& root = Spawn("Briefing");
    panel = &Spawn("panelMission", &root);
    panel->SetActive(false);
    label = &Spawn("txtMission", panel).Add<Text>();
    MissionUI& ui = root.Add<MissionUI>();
    ui.panelMission = panel;
    ui.txtMission = label;
    // Level n takes missions[n - 1]: level 3 shows "lift", and level 4 is one past the end. The
    // first entry just holds the place of level 1, which has no briefing.
    ui.missions = {"walk", "dig", "lift"};
    return ui;
  }
  SceneObject* panel = nullptr;
  Text* label = nullptr;
};

TEST_F(Flow_MissionUI, BriefingOfTheLevelOpensAtStart) {
  MissionUI& ui = SpawnBriefing(3);
  StepFrames(1);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(label->text, "lift");
  ui.btnCloseBriefing();
  EXPECT_FALSE(panel->ActiveSelf());
  ui.btnOpenBriefing();
  EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(Flow_MissionUI, LevelOneHasNoBriefing) {
  MissionUI& ui = SpawnBriefing(1);
  StepFrames(1);
  // The whole briefing object goes inactive, not just its panel.
  EXPECT_FALSE(ui.Owner().ActiveSelf());
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(Flow_MissionUI, ALevelWithoutItsTextIsAContentErrorNotAnotherLevelsText) {
  SpawnBriefing(4);
  label->text = "before";
  StepFrames(1);
  EXPECT_EQ(label->text, "before");
  // The complete list is compared, so an additional error fails the test as well. The message
  // names the level, the number of texts held, the object's path and the callback.
  EXPECT_EQ(engine().ContentErrors(),
            std::vector<std::string>{
                "content error: MissionUI.missions has no text for level 4 (it holds 3) on "
                "/Briefing (OnStart)"});
}

TEST_F(Flow_Timer, AutoTypeTypesOneLetterPerFrameAndPause) {
  SceneObject& o = Spawn("Typer");
  Text& label = o.Add<Text>();
  label.text = "old";
  AutoType& typer = o.Add<AutoType>();
  // Typing begins by dropping the text already there: "old" is gone and "a" stands before a frame
  // has run.
  typer.typeText(label, "abc");
  EXPECT_EQ(label.text, "a");  // the first letter at once
  AdvanceSeconds(0.1);
  EXPECT_EQ(label.text, "a");
  AdvanceSeconds(0.15);  // one frame plus 0.2 s after the first letter
  EXPECT_EQ(label.text, "ab");
  // The typer appends to what the label holds and does not rewrite its own part, so "ab!" becomes
  // "ab!c".
  label.text += "!";  // text written meanwhile stays
  AdvanceSeconds(0.25);
  EXPECT_EQ(label.text, "ab!c");
}

}  // namespace
}  // namespace sw::test
