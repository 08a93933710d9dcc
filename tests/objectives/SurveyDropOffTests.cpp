/*
 * Walks the survey level from its intro to the parked car by advancing time and handing colliders
 * to two scripts. CutSceneControlsHandler plays the intro, gives the player the worker, and on the
 * worker's contact passes control, camera and minimap target to the car and switches the drop
 * point on. CarDroppoint then takes the car's contact, parks the car at its own position and
 * rotation, and completes the level. The two share the car and the drop point, so boarding has to
 * come before the drop-off.
 */
#include "engine/ScreenFadeState.h"
#include "flow/GameManager.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/Vehicle.h"
#include "player/CarDroppoint.h"
#include "player/CutSceneControlsHandler.h"
#include "player/FollowCamera.h"
#include "player/HumanController.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

// The survey level: intro set, dialog, intro figure, playable worker with one skinned mesh,
// a survey car whose "Player" collider lies three levels below its root, the follow camera, the
// minimap and the drop-off point.
class Player_SurveyDropOff : public EngineFixture {
 protected:
  // Builds the level in its state before the intro: worker, camera, drop point and dialogs are
  // off, so that each handover shows as an object coming on.
  void SetUp() override {
    EmptyScene();
    Spawn("GameManager").Add<GameManager>();
    car = &Spawn("SurveyCar");
    carBody = &car->Add<Rigidbody>();
    carController = &car->Add<VehicleController>();
    SceneObject& a = Spawn("Body", car);
    SceneObject& b = Spawn("Shell", &a);
    SceneObject& hull = Spawn("Hull", &b);
    // The tag and collider sit on the innermost object while the body and controller are on the
    // root. The drop-off therefore has to find its way from the touched collider up to the car.
    hull.SetTag("Player");
    carCollider = &hull.Add<BoxCollider>();

    worker = &Inactive("Worker");
    worker->SetTag("HumanPlayer");
    workerCollider = &worker->Add<BoxCollider>();
    human = &worker->Add<HumanController>();
    SceneObject& skin = Spawn("Skin", worker);
    skin.Add<SkinnedMeshRenderer>();

    camera = &Inactive("FollowCamera");
    camera->Add<FollowCamera>();
    map = &Spawn("Map");
    map->Add<Minimap>();

    dropPoint = &Inactive("DropPoint");
    // A position and heading away from the origin, so that a car which was not moved or turned
    // cannot match by chance.
    dropPoint->SetPosition(Vec3(10, 0, 20));
    dropPoint->SetEulerAngles(Vec3(0, -45, 0));
    dropPoint->Add<BoxCollider>().isTrigger = true;
    dropPoint->Add<MinimapMarker>();
    SceneObject& ring = Spawn("Ring", dropPoint);
    ring.Add<MeshRenderer>();
    drop = &dropPoint->Add<CarDroppoint>();
    drop->meshes.push_back(Ref<SceneObject>(ring));
    drop->surveyScene = Ref<SceneObject>(Inactive("SurveyScene"));
    drop->ImageDialog = Ref<SceneObject>(Inactive("ImageDialog"));

    // The board stays off while its script is wired and is switched on last, so the intro cannot
    // start with references still empty.
    SceneObject& board = Inactive("Boarding");
    board.Add<BoxCollider>().isTrigger = true;
    board.Add<MinimapMarker>();
    handler = &board.Add<CutSceneControlsHandler>();
    handler->cutSceneObject = Ref<SceneObject>(Inactive("CutScene"));
    handler->cutSceneDialog = Ref<SceneObject>(Inactive("Dialog"));
    SceneObject& figure = Spawn("Figure");
    figure.Add<Animator>();
    handler->playerCutScene = Ref<SceneObject>(figure);
    handler->actualWorker = Ref<SceneObject>(worker);
    handler->playerControls = Ref<SceneObject>(Inactive("Joystick"));
    handler->CarDropPoint = Ref<SceneObject>(dropPoint);
    handler->mapTarget = Ref<SceneObject>(map);
    handler->canvasPlayer = Ref<SceneObject>(Inactive("Hint"));
    handler->WorkerCar = Ref<SceneObject>(Inactive("WorkerCar"));
    // The worker's skin is listed here because boarding hides these meshes at once, before the
    // worker object itself goes off.
    handler->meshBlink.push_back(Ref<SceneObject>(skin));
    handler->surveyCar = Ref<SceneObject>(car);
    handler->followCamera = Ref<SceneObject>(camera);
    board.SetActive(true);
  }
  SceneObject& Inactive(const char* name) {
    SceneObject& o = Spawn(name);
    o.SetActive(false);
    return o;
  }
  bool Bool(const char* name) {
    return handler->playerCutScene->Require<Animator>().parameters[name];
  }
  int Fades() { return static_cast<ScreenFadeState&>(engine().Fade()).StartedCount(); }

  SceneObject *car = nullptr, *worker = nullptr, *camera = nullptr, *map = nullptr,
              *dropPoint = nullptr;
  Rigidbody* carBody = nullptr;
  VehicleController* carController = nullptr;
  BoxCollider *carCollider = nullptr, *workerCollider = nullptr;
  HumanController* human = nullptr;
  CutSceneControlsHandler* handler = nullptr;
  CarDroppoint* drop = nullptr;
};

// Advanced time adds up through the test: cheer and dialog by about 2.05 seconds, idle by 3.55,
// the fade by 8.55 and the handover by 10.55. The hint is on at 11.55 and off again by 15.55.
// Changing one wait in the timetable moves the checks after it.
TEST_F(Player_SurveyDropOff, TheIntroPlaysOnItsTimetableAndHandsOverTheWorker) {
  StepFrames(1);
  EXPECT_TRUE(handler->cutSceneObject->ActiveSelf());
  AdvanceSeconds(2.05);
  EXPECT_TRUE(Bool("Cheer"));
  EXPECT_FALSE(Bool("Idle"));
  EXPECT_TRUE(handler->cutSceneDialog->ActiveSelf());
  AdvanceSeconds(1.5);
  EXPECT_FALSE(Bool("Cheer"));
  EXPECT_TRUE(Bool("Idle"));
  AdvanceSeconds(5);
  EXPECT_EQ(Fades(), 1);
  AdvanceSeconds(1.9);
  // At about 10.45 seconds the fade is running but the worker is still hidden; the handover has to
  // fall within the next tenth of a second.
  EXPECT_FALSE(worker->ActiveSelf());
  AdvanceSeconds(0.1);
  EXPECT_FALSE(handler->cutSceneObject->ActiveSelf());
  EXPECT_FALSE(handler->cutSceneDialog->ActiveSelf());
  for (const auto* shown :
       {worker, handler->WorkerCar.Get(), camera, handler->playerControls.Get()})
    EXPECT_TRUE(shown->ActiveSelf()) << shown->Name();
  const FollowCamera& follow = camera->Require<FollowCamera>();
  // The camera follows the worker first; boarding later points the same camera at the car.
  EXPECT_EQ(follow.target.Get(), worker);
  EXPECT_EQ(follow.distance, 5);
  AdvanceSeconds(1);
  EXPECT_TRUE(handler->canvasPlayer->ActiveSelf());
  AdvanceSeconds(4);
  EXPECT_FALSE(handler->canvasPlayer->ActiveSelf());
}

TEST_F(Player_SurveyDropOff, BoardingHandsOverTheCarThenTheDropOffParksItAndCompletes) {
  // Sixteen seconds takes the intro past its last step, the hint going off, so no intro step can
  // interfere with boarding.
  AdvanceSeconds(16);
  // Switched on by hand so that boarding has something to clear.
  human->ActivatePlayer = true;
  handler->OnTriggerEnter(*carCollider);
  // The one fade is the intro's. The car's contact must not add another.
  EXPECT_EQ(Fades(), 1) << "only the worker boards";

  handler->OnTriggerEnter(*workerCollider);
  EXPECT_TRUE(handler->Owner().Require<MinimapMarker>().Removed());
  EXPECT_FALSE(worker->FindChild("Skin")->Require<SkinnedMeshRenderer>().Enabled());
  EXPECT_FALSE(human->ActivatePlayer);
  // The worker's meshes and control go at once, but the switch to the car comes later and is
  // complete by 1.55 seconds.
  AdvanceSeconds(1.55);
  EXPECT_FALSE(worker->ActiveSelf());
  EXPECT_TRUE(dropPoint->ActiveSelf());
  EXPECT_EQ(map->Require<Minimap>().Target(), car);
  EXPECT_TRUE(carController->AcceptsInput());
  const FollowCamera& follow = camera->Require<FollowCamera>();
  EXPECT_EQ(follow.target.Get(), car);
  EXPECT_FLOAT_EQ(follow.Angle, 27.45f);

  drop->OnTriggerEnter(*workerCollider);
  // The collider doubles as the sign of acceptance: it stays enabled after the worker's contact
  // and is disabled as soon as the car's is taken.
  EXPECT_TRUE(dropPoint->Require<BoxCollider>().Enabled()) << "only the car drops off";
  drop->OnTriggerEnter(*carCollider);
  EXPECT_FALSE(dropPoint->Require<BoxCollider>().Enabled());
  EXPECT_FALSE(dropPoint->FindChild("Ring")->Require<MeshRenderer>().Enabled());
  EXPECT_TRUE(dropPoint->Require<MinimapMarker>().Removed());
  AdvanceSeconds(2.05);
  EXPECT_FALSE(carController->AcceptsInput());
  // The car is frozen as well as cut off from input, so leftover motion cannot carry it away from
  // the spot.
  EXPECT_EQ(carBody->constraints, kFreezeAll);
  EXPECT_EQ(car->Position(), dropPoint->Position());
  EXPECT_TRUE(SamePosition(car->EulerAngles(), dropPoint->EulerAngles()));
  EXPECT_TRUE(drop->surveyScene->ActiveSelf());
  EXPECT_TRUE(drop->ImageDialog->ActiveSelf());
  AdvanceSeconds(3);
  // About 5.05 seconds after the drop-off contact the level is still open; it completes within the
  // following second.
  EXPECT_FALSE(Logged("Level Complete Fun"));
  AdvanceSeconds(1);
  EXPECT_TRUE(Logged("Level Complete Fun"));
  // Checked again four seconds after parking, because a body that was placed but not held could
  // have drifted by then.
  EXPECT_TRUE(SamePosition(car->Position(), dropPoint->Position())) << "the parked car stays";
}

}  // namespace
}  // namespace sw::test
