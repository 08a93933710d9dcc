// The worker: joystick walking, tap picking, tap walking with its progress bar, and the parking
// trigger.
#include "support/EngineFixture.h"

#include "engine/InputState.h"
#include "engine/ScreenFadeState.h"
#include "flow/GameManager.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/Ui.h"
#include "player/HumanController.h"
#include "player/PlayerFreezScript.h"
#include "player/touchPlayerMovement.h"
#include "player/touchScript.h"

namespace sw::test {
namespace {

using Player_HumanController = EngineFixture;

TEST_F(Player_HumanController, AnyDeflectionWalksOrTurnsAtFullSpeed) {
  struct Row {
    const char* name;
    bool active;
    float vertical, horizontal;
    float forward;  // world z after one second
    float yaw;      // degrees after one second, signed
    bool walking;
  } rows[] = {
      {"a touch of forward walks at full speed", true, 0.05f, 0.0f, 2.0f, 0.0f, true},
      {"backward walks back", true, -1.0f, 0.0f, -2.0f, 0.0f, true},
      {"left turns at full speed and stands", true, 0.0f, -0.3f, 0.0f, -90.0f, false},
      {"right turns clockwise seen from above", true, 0.0f, 0.5f, 0.0f, 90.0f, false},
      {"switched off ignores both axes", false, 1.0f, 1.0f, 0.0f, 0.0f, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EmptyScene();
    SceneObject& worker = Spawn("Worker");
    auto& animator = worker.Add<Animator>();
    auto& controller = worker.Add<HumanController>();
    controller.moveSpeed = 2;
    controller.rotateSpeed = 90;
    controller.ActivatePlayer = row.active;
    // An axis holds its value until it is set again, so one call drives all 60 frames. Both axes
    // are set in each row to overwrite the previous row's values.
    engine().Driver().SetAxis("Vertical", row.vertical);
    engine().Driver().SetAxis("Horizontal", row.horizontal);
    AdvanceSeconds(1);
    const float seconds = 1.0f;  // 60 frames of 1/60 s
    // Only the sign of the deflection counts: 0.05 gives the full 2 units in a second, just as -1
    // gives -2.
    EXPECT_NEAR(worker.Position().z, row.forward * seconds, 1e-3f);
    // Euler angles may read a left turn as 270, so the yaw is wrapped to a signed angle before it
    // is compared with -90.
    EXPECT_NEAR(WrapAngle(worker.EulerAngles().y), row.yaw * seconds, 1e-2f);
    EXPECT_EQ(animator.GetBool("isWalk"), row.walking);
    EXPECT_EQ(animator.GetBool("isStand"), !row.walking);
  }
  // The last row leaves both axes at full deflection.
  engine().Driver().ClearAxes();
}

// A worker on a layer-9 floor, seen from above by the main camera, with the tap picker and the
// tap walker.
class Player_TapWalk : public EngineFixture {
 protected:
  Player_TapWalk() {
    EmptyScene();
    SceneObject& cam = Spawn("MainCamera");
    cam.SetTag("MainCamera");
    cam.SetPosition(Vec3(0, 20, 0));
    // Pitched by 90 degrees, the camera looks straight down from a height of 20.
    cam.SetEulerAngles(Vec3(90, 0, 0));
    camera = &cam.Add<Camera>();
    floor = &Spawn("Floor");
    // The box is 1 high, so its top lies at y = 0, the height of the points that tests tap.
    floor->SetPosition(Vec3(0, -0.5f, 0));
    floor->Add<BoxCollider>().size = Vec3(40, 1, 40);
    floor->SetLayer(9);
    // The crate is not put on layer 9. Centred at y = 0 and 2 high, it rises to y = 1 and hides
    // the floor beneath it from the camera.
    wall = &Spawn("Crate");
    wall->SetPosition(Vec3(-5, 0, 5));
    wall->Add<BoxCollider>().size = Vec3(2, 2, 2);
    marker = &Spawn("Marker");
    SceneObject& picker = Spawn("Picker");
    touch = &picker.Add<touchScript>();
    touch->particles = Ref<SceneObject>(marker);
    SceneObject& ui = Spawn("Bar");
    bar = &ui.Add<Image>();
    dialog = &Spawn("Dialog");
    message = &Spawn("Message");
    message->SetActive(false);
    worker = &Spawn("Worker");
    worker->Add<Animator>();
    mover = &worker->Add<touchPlayerMovement>();
    mover->fillBar = Ref<Image>(bar);
    mover->ImageDialog = Ref<SceneObject>(dialog);
    mover->ImageMessage = Ref<SceneObject>(message);
    Spawn("GameManager").Add<GameManager>();
    // One frame lets the components start before a test changes their fields.
    StepFrames(1);
  }

  void Tap(Vec3 world) {
    // The point is projected through the same camera the tap is picked with, so the ray passes
    // through it. It may meet something nearer first: aimed at (-5, 0, 5), it enters the crate's
    // top at (-4.75, 1, 4.75).
    engine().Driver().QueuePointerDown(camera->WorldToScreenPoint(world));
    StepFrames(1);
  }
  // Walks the worker to a point as an accepted tap would, and waits for the arrival.
  void WalkTo(Vec3 point) {
    touch->positionTogo = point;
    touch->reached = false;
    touch->isWalk = true;
    // The limit of 600 frames is 10 seconds, or 12 units at 1.2 units per second. A longer walk
    // would return before arriving, without a failure of its own.
    for (int i = 0; i < 600 && touch->isWalk; ++i) StepFrames(1);
  }

  Camera* camera;
  SceneObject *floor, *wall, *marker, *dialog, *message, *worker;
  touchScript* touch;
  touchPlayerMovement* mover;
  Image* bar;
};

TEST_F(Player_TapWalk, ATapOnWalkableGroundStartsAWalkThatEndsAtTheMarker) {
  EXPECT_EQ(touchScript::instance_touchScript.Get(), touch);
  // `reached` set and `isWalk` clear is the resting state in which a tap is accepted; an accepted
  // tap flips both.
  EXPECT_TRUE(touch->reached);
  EXPECT_FLOAT_EQ(mover->counttouch, 1.0f);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
  // With a total of 4, one arrival fills a quarter of the bar, the 0.25 checked at the end.
  mover->total_Touch = 4;

  Tap(Vec3(-5, 0, 5));  // the crate's top: not walkable
  EXPECT_TRUE(touch->reached);
  EXPECT_FALSE(touch->isWalk);

  Tap(Vec3(3, 0, 4));
  EXPECT_FALSE(touch->reached);
  EXPECT_TRUE(touch->isWalk);
  EXPECT_NEAR(glm::length(marker->Position() - Vec3(3, 0, 4)), 0.0f, 1e-3f);
  EXPECT_EQ(touch->positionTogo, marker->Position());

  // Half a second covers about 0.6 of the 5 units, so the next tap surely falls within the walk.
  StepFrames(30);
  Tap(Vec3(-3, 0, -4));  // during the walk: dropped
  EXPECT_NEAR(glm::length(marker->Position() - Vec3(3, 0, 4)), 0.0f, 1e-3f);
  EXPECT_TRUE(worker->Require<Animator>().GetBool("isWalk"));
  // Facing the target while walking.
  EXPECT_NEAR(glm::dot(worker->Forward(), glm::normalize(Vec3(3, 0, 4))), 1.0f, 1e-3f);

  // This is the time for the whole distance although part of it is already walked, which leaves a
  // margin for the arrival frame.
  AdvanceSeconds(5.0 / 1.2);  // 5 units at 1.2 units per second
  EXPECT_TRUE(touch->reached);
  EXPECT_FALSE(touch->isWalk);
  EXPECT_TRUE(SamePosition(worker->Position(), touch->positionTogo));
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
  EXPECT_TRUE(worker->Require<Animator>().GetBool("isStand"));
}

TEST_F(Player_TapWalk, TheArrivalThatReachesTotalTouchCompletes) {
  struct Row {
    const char* name;
    float total;
    int completingArrival;
  } rows[] = {
      {"four, as in the first level", 4, 4},
      {"twelve: a float sum of twelfths would stay below 1", 12, 12},
      {"a fraction rounds up to the next whole arrival", 2.5f, 3},
      {"below one counts as one", 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one worker and scene, so progress, completion and the walk flags are put back
    // by hand.
    bar->SetFillAmount(0);
    mover->arrivals = 0;
    mover->GameComplete = false;
    mover->total_Touch = row.total;
    touch->reached = true;
    touch->isWalk = false;
    int arrivals = 0;
    // Steps of 0.3 to alternate sides keep the worker near its start and take about 15 frames
    // each. The cap of 20 ends the loop if completion never comes.
    for (; arrivals < 20 && !mover->GameComplete; ++arrivals)
      WalkTo(worker->Position() + Vec3(arrivals % 2 ? 0.3f : -0.3f, 0, 0));
    EXPECT_EQ(arrivals, row.completingArrival);
    // The worker stays exactly on its target here, so an arrival counted once per frame would push
    // the total up.
    StepFrames(30);  // standing on the last target
    EXPECT_EQ(mover->arrivals, row.completingArrival) << "no arrival counts after completion";
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
    EXPECT_FALSE(touch->reached) << "no tap is accepted once the bar is full";
    EXPECT_FALSE(touch->isWalk);
  }
}

TEST_F(Player_TapWalk, CompletionShowsTheMessageFadesAfterThreeSecondsAndEndsAfterFour) {
  // A total of 1 makes the first arrival the completing one, and WalkTo returns on that frame, so
  // the delays below are measured from it.
  mover->total_Touch = 1;
  WalkTo(Vec3(0.5f, 0, 0));
  ASSERT_TRUE(mover->GameComplete);
  EXPECT_TRUE(message->ActiveSelf());
  EXPECT_FALSE(dialog->ActiveSelf());

  Tap(Vec3(3, 0, 3));
  EXPECT_FALSE(touch->isWalk) << "taps are ignored after completion";

  // The tap used one frame, so this check falls at about 2.92 s, the next at 3.12 s and the last
  // at 4.12 s, on either side of the two deadlines.
  AdvanceSeconds(2.9);
  EXPECT_EQ(engine().Fade().CurrentPhase(), ScreenFade::Phase::Idle);
  AdvanceSeconds(0.2);
  EXPECT_EQ(engine().Fade().CurrentPhase(), ScreenFade::Phase::In);
  EXPECT_FALSE(Logged("Level Complete Fun"));
  AdvanceSeconds(1.0);
  EXPECT_EQ(LogCount("Level Complete Fun"), 1);
  EXPECT_EQ(mover->arrivals, 1);
}

using Player_PlayerFreezScript = EngineFixture;

TEST_F(Player_PlayerFreezScript, APlayerBodyIsSnappedOntoTheTriggerAndFrozen) {
  struct Row {
    const char* name;
    const char* tag;
    bool frozen;
  } rows[] = {
      {"a vehicle collider is parked", "Player", true},
      {"the worker is not", "HumanPlayer", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EmptyScene();
    SceneObject& zone = Spawn("Parking");
    zone.SetPosition(Vec3(0, 0, 0));
    zone.SetEulerAngles(Vec3(0, 45, 0));
    auto& box = zone.Add<BoxCollider>();
    box.size = Vec3(4, 2, 4);
    box.isTrigger = true;
    zone.Add<PlayerFreezScript>();
    SceneObject& car = Spawn("Car");
    car.SetTag(row.tag);
    // The car starts well outside the 4 by 4 zone and stays there for two frames, so the later
    // move is a real entry into the trigger.
    car.SetPosition(Vec3(10, 0, 0));
    car.Add<BoxCollider>();
    auto& rb = car.Add<Rigidbody>();
    // Without gravity the height stays put, and the position can be compared with the zone's
    // directly.
    rb.useGravity = false;
    StepFrames(2);
    car.SetPosition(Vec3(1, 0, 0.5f));
    // The speed would carry a free car 2 units in the second that follows, so staying in place
    // shows that the freeze holds.
    rb.SetVelocity(Vec3(0, 0, 2));
    StepFrames(3);
    EXPECT_EQ(rb.constraints == kFreezeAll, row.frozen);
    if (row.frozen) {
      EXPECT_TRUE(SamePosition(car.Position(), zone.Position()));
      EXPECT_NEAR(car.EulerAngles().y, 45.0f, 1e-3f);
      AdvanceSeconds(1);
      EXPECT_TRUE(SamePosition(car.Position(), zone.Position())) << "it can no longer move";
    }
  }
}

}  // namespace
}  // namespace sw::test
