/*
 * Checks two slider-driven machines: the crane, moved by frame time, and the bulldozer blade,
 * moved by a fixed amount in each physics step. For both, a slider at 0.5 means rest, and just the
 * side it is on matters, not how far it is pushed. Their limits are tested before a step is taken,
 * so a part comes to rest slightly past its limit and can still be driven back. Tests set a start
 * pose and a slider, let time pass and compare the pose with speed times time.
 */
#include "host/Ui.h"
#include "machines/BuildozerControl.h"
#include "machines/CraneControll.h"
#include "support/EngineFixture.h"
#include "tests/machines/MachineTestUtil.h"

namespace sw::test {
namespace {

class Machines_CraneControll : public EngineFixture {
 protected:
  void SetUp() override {
    EmptyScene();
    SceneObject& crane = Spawn("Crane");
    turntable = &Spawn("Turntable", &crane);
    // The extender hangs under the turntable, so turning the turntable carries it along while its
    // local z, the value measured here, stays the same.
    extender = &Spawn("Extender", turntable);
    rotate = &Spawn("RotateSlider").Add<Slider>();
    extend = &Spawn("ExtendSlider").Add<Slider>();
    rotate->SetValue(0.5f);
    extend->SetValue(0.5f);
    ctl = &crane.Add<CraneControll>();
    ctl->rotateArm = Ref<SceneObject>(turntable);
    ctl->extenderArm = Ref<SceneObject>(extender);
    ctl->rotateSlider = Ref<Slider>(rotate);
    ctl->extendSlider = Ref<Slider>(extend);
    // Well inside the range of travel, from 3 to 55, so that neither end interferes while the
    // scene settles.
    extender->SetLocalPosition(Vec3(0, 0, 10));
    // Settle the smoothed frame time on the fixed frame.
    StepFrames(60);
  }
  float Z() const { return extender->LocalPosition().z; }

  SceneObject* turntable = nullptr;
  SceneObject* extender = nullptr;
  Slider* rotate = nullptr;
  Slider* extend = nullptr;
  CraneControll* ctl = nullptr;
};

TEST_F(Machines_CraneControll, SpeedsDefaultToFive) {
  CraneControll fresh;
  EXPECT_EQ(fresh.speedRote, 5);
  EXPECT_EQ(fresh.speedMove, 5);
}

TEST_F(Machines_CraneControll, ASliderOffCentreMovesAtOneSpeedAndRestsAtHalf) {
  struct Row {
    const char* name;
    float value;
    float dz;  // over one second
  };
  const Row rows[] = {
      {"exactly 0.5 is neutral", 0.5f, 0},
      {"just above extends", 0.51f, 5},
      {"fully up extends as fast", 1.0f, 5},
      {"below retracts", 0.2f, -5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    extender->SetLocalPosition(Vec3(1, 2, 20));
    extend->SetValue(row.value);
    AdvanceSeconds(1);
    // At 5 units a second the arm goes from 20 to 25, or to 15 when retracting. One frame moves it
    // 5/60, about 0.083, so a single missing or additional frame breaks the tolerance of 0.05.
    EXPECT_NEAR(Z(), 20 + row.dz, 0.05);
    EXPECT_EQ(extender->LocalPosition().x, 1);
    EXPECT_EQ(extender->LocalPosition().y, 2);
  }
}

TEST_F(Machines_CraneControll, TheExtenderStopsJustPastEitherEndAndDrivesBack) {
  // One step of 0.083 takes 3.05 to about 2.967, which is past the end, and the arm stops there.
  // Driving back for a second then brings it to about 7.97.
  extender->SetLocalPosition(Vec3(0, 0, 3.05f));
  extend->SetValue(0);
  AdvanceSeconds(1);
  EXPECT_LT(Z(), 3);
  EXPECT_GT(Z(), 3 - 0.1f);  // one frame's step at most
  extend->SetValue(1);
  AdvanceSeconds(1);
  EXPECT_GT(Z(), 7);

  // The slider is still at 1 from above, so the arm runs out: 54.95 becomes about 55.033 and stays
  // there until the slider is reversed.
  extender->SetLocalPosition(Vec3(0, 0, 54.95f));
  AdvanceSeconds(1);
  EXPECT_GT(Z(), 55);
  EXPECT_LT(Z(), 55 + 0.1f);
  extend->SetValue(0);
  AdvanceSeconds(1);
  EXPECT_LT(Z(), 51);
}

TEST_F(Machines_CraneControll, TheTurntableTurnsWithoutLimitAndResetStopsIt) {
  // At 180 degrees a second, half a second gives 90. Another 1.5 s add 270, which makes a full
  // turn and reads as 0, and half a second the other way gives -90.
  ctl->speedRote = 180;
  rotate->SetValue(0);  // below the middle turns toward a larger y
  AdvanceSeconds(0.5);
  EXPECT_NEAR(WrappedLocal(*turntable, 1), 90, 1);
  AdvanceSeconds(1.5);  // a full turn and on, through 360
  EXPECT_NEAR(WrappedLocal(*turntable, 1), 0, 1);
  rotate->SetValue(1);
  AdvanceSeconds(0.5);
  EXPECT_NEAR(WrappedLocal(*turntable, 1), -90, 1);

  // With both sliders off centre, Reset has to bring back the two of them, and the second that
  // follows would show a movement left running.
  extend->SetValue(1);
  ctl->Reset();
  EXPECT_EQ(rotate->Value(), 0.5f);
  EXPECT_EQ(extend->Value(), 0.5f);
  const Vec3 euler = turntable->LocalEulerAngles();
  const float z = Z();
  AdvanceSeconds(1);
  EXPECT_TRUE(SamePosition(turntable->LocalEulerAngles(), euler));
  EXPECT_EQ(Z(), z);
}

class Machines_BuildozerControl : public EngineFixture {
 protected:
  void SetUp() override {
    EmptyScene();
    SceneObject& dozer = Spawn("Bulldozer");
    blade = &Spawn("Blade", &dozer);
    slider = &Spawn("BladeSlider").Add<Slider>();
    slider->SetValue(0.5f);
    ctl = &dozer.Add<BuildozerControl>();
    ctl->hand = Ref<SceneObject>(blade);
    ctl->controlSlider = Ref<Slider>(slider);
    ctl->minHand = -10;
    ctl->maxHand = 10;
    // One degree about x for each step.
    ctl->value = Vec3(1, 0, 0);
  }
  void PhysicsSteps(int n) {
    // A frame exactly one fixed step long runs one physics step, so n counts steps and not drawn
    // frames.
    for (int i = 0; i < n; ++i) engine().Frame(Engine::kFixedStep);
  }
  SceneObject* blade = nullptr;
  Slider* slider = nullptr;
  BuildozerControl* ctl = nullptr;
};

TEST_F(Machines_BuildozerControl, TheBladeStepsOnePerPhysicsStepUpToOnePastItsLimits) {
  struct Row {
    const char* name;
    float slider;
    float start;
    int steps;
    float end;
  };
  const Row rows[] = {
      {"resting at 0.5 never measures or moves", 0.5f, 3, 5, 3},
      {"below 0.5 raises", 0.2f, 0, 3, 3},
      {"above 0.5 lowers", 0.8f, 0, 3, -3},
      {"raising ends one step past the top", 0.0f, 9.5f, 4, 10.5f},
      {"lowering ends one step past the bottom", 1.0f, -9.5f, 4, -10.5f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    blade->SetLocalEulerAngles(Vec3(row.start, 0, 0));
    slider->SetValue(row.slider);
    // From 9.5 one step is allowed, since 9.5 is below the limit of 10; it leads to 10.5, and the
    // other three steps do nothing. Lowering from -9.5 ends at -10.5 in the same way.
    PhysicsSteps(row.steps);
    EXPECT_NEAR(WrappedLocal(*blade, 0), row.end, 1e-3);
  }
  ctl->ResetSlider();
  EXPECT_EQ(slider->Value(), 0.5f);
}

}  // namespace
}  // namespace sw::test
