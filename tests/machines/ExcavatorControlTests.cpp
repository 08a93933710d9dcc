/*
 * Turns the levers of a five-object excavator chain by hand and checks which joints respond. Most
 * tests set an axis value on the input driver, run one frame holding a single fixed step, and read
 * the joint back as a wrapped local angle. Axis values stay set between steps, so the table tests
 * clear them and the poses before each row. The later tests reach the same component by other
 * routes: a routine timed in game time, and AxisButton objects that write the lever axes while
 * pressed.
 */
#include "engine/AxisButton.h"
#include "engine/InputState.h"
#include "host/Physics.h"
#include "host/Registry.h"
#include "host/Ui.h"
#include "machines/ExcavatorControl.h"
#include "support/EngineFixture.h"
#include "tests/machines/MachineTestUtil.h"

namespace sw::test {
namespace {

class Machines_ExcavatorControl : public EngineFixture {
 protected:
  void SetUp() override {
    EmptyScene();
    root = &Spawn("Excavator");
    // Each object is the parent of the next, so turning the body carries the rest along in world
    // space while their local angles stay put. That lets a test check each joint on its own.
    body = &Spawn("Body", root);
    boom = &Spawn("Boom", body);
    arm = &Spawn("Arm", boom);
    bucket = &Spawn("Bucket", arm);
    ctl = &root->Add<ExcavatorControl>();
    ctl->body = Ref<SceneObject>(body);
    ctl->lBow = Ref<SceneObject>(boom);
    ctl->arm = Ref<SceneObject>(arm);
    ctl->hand = Ref<SceneObject>(bucket);
    ctl->minBody = -60;
    ctl->maxBody = 60;
    ctl->minLBow = -30;
    ctl->maxLBow = 30;
    ctl->minArm = -40;
    ctl->maxArm = 40;
    // Boom and arm turn about x and the body about y, by one degree per step at this length, so
    // the expected angles below are whole steps.
    ctl->value = Vec3(1, 0, 0);
    ctl->bodyvalue = Vec3(0, 1, 0);
  }

  // One frame that holds exactly one physics step.
  void PhysicsStep() { engine().Frame(Engine::kFixedStep); }
  void Axis(const char* name, float value) { engine().Driver().SetAxis(name, value); }
  // Limits are not restored here; a test that changes them has to set them again for each row.
  void ResetPoses() {
    engine().Driver().ClearAxes();
    for (SceneObject* o : {body, boom, arm}) o->SetLocalRotation(Quat(1, 0, 0, 0));
  }

  SceneObject* root = nullptr;
  SceneObject* body = nullptr;
  SceneObject* boom = nullptr;
  SceneObject* arm = nullptr;
  SceneObject* bucket = nullptr;
  ExcavatorControl* ctl = nullptr;
};

// There is no proportional response: 0.99 leaves the joint at 0, while 1 turns it a whole degree.
// All three joints are read in each row, so a lever that reached the wrong joint would fail as
// well.
TEST_F(Machines_ExcavatorControl, OnlyAFullDeflectionMovesAJointByOneStep) {
  struct Row {
    const char* name;
    const char* axis;
    float value;
    float body, boom, arm;  // expected wrapped angle after one step (y for body, x for the others)
  };
  const Row rows[] = {
      // name                         axis               value   body  boom  arm
      {"body lever almost full", "ExcvatorBody", 0.99f, 0, 0, 0},
      {"body lever almost full back", "ExcvatorBody", -0.99f, 0, 0, 0},
      {"body lever full", "ExcvatorBody", 1, 1, 0, 0},
      {"body lever full back", "ExcvatorBody", -1, -1, 0, 0},
      // the boom's lever works the other way round
      {"boom lever full lowers", "ExcvatorArm", 1, 0, -1, 0},
      {"boom lever full back raises", "ExcvatorArm", -1, 0, 1, 0},
      {"boom lever almost full", "ExcvatorArm", -0.99f, 0, 0, 0},
      {"arm lever full raises", "ExcvatorForeArm", 1, 0, 0, 1},
      {"arm lever full back lowers", "ExcvatorForeArm", -1, 0, 0, -1},
      {"arm lever almost full", "ExcvatorForeArm", 0.99f, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetPoses();
    Axis(row.axis, row.value);
    PhysicsStep();
    EXPECT_NEAR(WrappedLocal(*body, 1), row.body, 1e-3);
    EXPECT_NEAR(WrappedLocal(*boom, 0), row.boom, 1e-3);
    EXPECT_NEAR(WrappedLocal(*arm, 0), row.arm, 1e-3);
  }
}

// Raw and wrapped angles give opposite answers here. With the top limit at -160, a raw 190 would
// be refused, but 190 - 360 = -170 is below the limit and moves. A half turn has to read as 180,
// because -180 would pass the 179 limit and move.
TEST_F(Machines_ExcavatorControl, LimitsAreTestedOnTheWrappedAngle) {
  struct Row {
    const char* name;
    Quat start;  // the body's local rotation
    float lever;
    float minBody, maxBody;
    bool moves;
  };
  const Quat y190 = QuatFromEuler(Vec3(0, 190, 0));
  // Given by component, w first, since a half turn computed from an angle can leave a tiny w and
  // read back slightly off 180.
  const Quat y180(0, 0, 1, 0);  // reads back exactly 180
  const Row rows[] = {
      {"190 reads -170, below a top limit of -160", y190, 1, -300, -160, true},
      {"190 reads -170, not above a bottom limit of -160", y190, -1, -160, 300, false},
      {"180 stays 180, not below a top limit of 179", y180, 1, -300, 179, false},
      {"180 stays 180, above a bottom limit of -179", y180, -1, -179, 300, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetPoses();
    body->SetLocalRotation(row.start);
    // The limit not under test sits at 300 or -300, out of reach, so only the other one decides
    // the row.
    ctl->minBody = row.minBody;
    ctl->maxBody = row.maxBody;
    const float before = body->LocalEulerAngles().y;
    Axis("ExcvatorBody", row.lever);
    PhysicsStep();
    // The short way round is measured, so a reading that flips between 180 and -180 does not count
    // as a full turn.
    const float moved = std::abs(DeltaAngle(before, body->LocalEulerAngles().y));
    EXPECT_NEAR(moved, row.moves ? 1.0f : 0.0f, 1e-3);
  }
}

// The limit is tested before the step and the result is not clamped: 59.9 is below 60, so the body
// goes to 60.9 and then stops. Turning back depends on the lower limit alone, so it works from
// outside the range.
TEST_F(Machines_ExcavatorControl, AJointOvershootsItsLimitByOneStepAndComesBack) {
  body->SetLocalEulerAngles(Vec3(0, 59.9f, 0));
  Axis("ExcvatorBody", 1);
  PhysicsStep();
  EXPECT_NEAR(WrappedLocal(*body, 1), 60.9f, 1e-3);
  PhysicsStep();
  PhysicsStep();
  EXPECT_NEAR(WrappedLocal(*body, 1), 60.9f, 1e-3);

  Axis("ExcvatorBody", -1);
  PhysicsStep();
  EXPECT_NEAR(WrappedLocal(*body, 1), 59.9f, 1e-3);
}

TEST_F(Machines_ExcavatorControl, AllThreeJointsMoveInTheSameStep) {
  Axis("ExcvatorBody", 1);
  Axis("ExcvatorArm", 1);
  Axis("ExcvatorForeArm", 1);
  PhysicsStep();
  EXPECT_NEAR(WrappedLocal(*body, 1), 1, 1e-3);
  EXPECT_NEAR(WrappedLocal(*boom, 0), -1, 1e-3);
  EXPECT_NEAR(WrappedLocal(*arm, 0), 1, 1e-3);
  // The states hold the lever's sign, not the joint's: StateLBow is 1 although the boom went to
  // -1.
  EXPECT_EQ(ctl->StateBody, 1);
  EXPECT_EQ(ctl->StateLBow, 1);
  EXPECT_EQ(ctl->StateArm, 1);
}

TEST_F(Machines_ExcavatorControl, TheBucketLeverIsOnlyRecorded) {
  Axis("ExcvatorHand", -1);
  PhysicsStep();
  EXPECT_EQ(ctl->StateHand, -1);
  for (SceneObject* o : {body, boom, arm, bucket})
    EXPECT_TRUE(SamePosition(o->LocalEulerAngles(), Vec3(0))) << o->Name();
}

TEST_F(Machines_ExcavatorControl, AnUnwiredJointIsAContentErrorOnlyWhenItsLeverMoves) {
  // With its lever at rest the empty reference goes unreported, so the first step must leave no
  // content error.
  ctl->lBow = Ref<SceneObject>();
  PhysicsStep();
  EXPECT_TRUE(engine().ContentErrors().empty());
  Axis("ExcvatorBody", 1);
  Axis("ExcvatorArm", 1);
  PhysicsStep();
  EXPECT_NEAR(WrappedLocal(*body, 1), 1, 1e-3);  // the body moved before the error
  EXPECT_FALSE(engine().ContentErrors().empty());
}

TEST_F(Machines_ExcavatorControl, EnableColliderWaitsFiveSecondsOfGameTime) {
  auto& collider = bucket->Add<BoxCollider>();
  collider.SetEnabled(false);
  ctl->StartRoutine("EnableCollider", ctl->EnableCollider());
  // Ten seconds at time scale 0 must not count. Afterwards 4.9 and then 5.1 seconds of game time
  // bracket the five-second wait.
  engine().SetTimeScale(0);
  AdvanceSeconds(10);
  EXPECT_FALSE(collider.Enabled());
  engine().SetTimeScale(1);
  AdvanceSeconds(4.9);
  EXPECT_FALSE(collider.Enabled());
  AdvanceSeconds(0.2);
  EXPECT_TRUE(collider.Enabled());
}

// The panel's hold buttons drive the lever axes while they are held.
TEST_F(Machines_ExcavatorControl, AHeldPanelButtonDrivesItsLever) {
  SceneObject& button = Spawn("BoomDown");
  auto& axisButton =
      static_cast<AxisButton&>(button.Attach(ComponentRegistry::Global().Create("AxisButton")));
  axisButton.axis = "ExcvatorArm";
  axisButton.value = 1;
  auto& events = button.Add<PointerEvents>();
  events.onDown.push_back({Ref<SceneObject>(button), "AxisButton", "Press", {}});
  events.onUp.push_back({Ref<SceneObject>(button), "AxisButton", "Release", {}});

  ASSERT_TRUE(engine().PointerDown(button, nullptr));
  PhysicsStep();
  PhysicsStep();
  EXPECT_NEAR(WrappedLocal(*boom, 0), -2, 1e-3);
  ASSERT_TRUE(engine().PointerUp(button, nullptr));
  PhysicsStep();
  EXPECT_NEAR(WrappedLocal(*boom, 0), -2, 1e-3);
  EXPECT_EQ(engine().Driver().GetAxis("ExcvatorArm"), 0);
}

TEST_F(Machines_ExcavatorControl, ARemovedHeldButtonLetsItsAxisGo) {
  SceneObject& button = Spawn("BodyLeft");
  auto& axisButton = button.Add<AxisButton>();
  axisButton.axis = "ExcvatorBody";
  axisButton.value = -1;
  axisButton.Press();
  EXPECT_EQ(engine().Driver().GetAxis("ExcvatorBody"), -1);
  // Release is not called, so the removal itself must zero the axis; otherwise the body would go
  // on turning with no button left to stop it.
  engine().Destroy(button);
  StepFrames(1);
  EXPECT_EQ(engine().Driver().GetAxis("ExcvatorBody"), 0);
}

}  // namespace
}  // namespace sw::test
