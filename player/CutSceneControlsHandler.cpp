/*
 * Two timed routines drive the opening of the level. OnStart runs delayCutScene, which swaps the
 * intro set for the playable worker; the worker's later entry into this trigger runs
 * delayInFadeScreen, which passes the minimap, driving input and camera to the survey car. Both
 * aim the same follow camera through followCameraTarget.
 */
#include "player/CutSceneControlsHandler.h"

#include "host/Host.h"
#include "host/Rendering.h"
#include "host/Services.h"
#include "host/Vehicle.h"
#include "player/FollowCamera.h"
#include "player/HumanController.h"

namespace sw {

void CutSceneControlsHandler::OnStart() { StartRoutine("delayCutScene", delayCutScene()); }

Routine CutSceneControlsHandler::delayCutScene() {
  cutSceneObject->SetActive(true);
  co_await Wait(2);
  Animator& figure = playerCutScene->Require<Animator>();
  figure.SetBool("Cheer", true);
  figure.SetBool("Idle", false);
  cutSceneDialog->SetActive(true);
  co_await Wait(1.5f);
  figure.SetBool("Cheer", false);
  figure.SetBool("Idle", true);
  co_await Wait(5);
  host().Fade().Start(1, 1, 1);
  // The fade starts 2 + 1.5 + 5 = 8.5 s into the scene. Waiting out its 1 s in and 1 s hold puts
  // the swap at 10.5 s, before the picture comes back.
  co_await Wait(2);
  cutSceneDialog->SetActive(false);
  cutSceneObject->SetActive(false);
  actualWorker->SetActive(true);
  WorkerCar->SetActive(true);
  followCamera->SetActive(true);
  followCameraTarget(actualWorker.Get(), 5, 1, 20);
  playerControls->SetActive(true);
  co_await Wait(1);
  canvasPlayer->SetActive(true);
  co_await Wait(4);
  canvasPlayer->SetActive(false);
}

void CutSceneControlsHandler::OnTriggerEnter(Collider& other) {
  if (!other.Owner().CompareTag("HumanPlayer")) return;
  Owner().Require<MinimapMarker>().RemoveNow();
  enableHumanMesh(false);
  // Input goes off at once, so the worker stands still until delayInFadeScreen deactivates it.
  other.Owner().Require<HumanController>().ActivatePlayer = false;
  host().Fade().Start(1, 1, 1);
  StartRoutine("delayInFadeScreen", delayInFadeScreen(Ref<Collider>(other)));
}

Routine CutSceneControlsHandler::delayInFadeScreen(Ref<Collider> other) {
  other.SetLabel("other");
  // 1.5 s falls in the middle of the fade's 1 s hold, so the worker vanishes and the view moves to
  // the car behind a covered screen.
  co_await Wait(1.5f);
  other->Owner().SetActive(false);
  CarDropPoint->SetActive(true);
  mapTarget->Require<Minimap>().SetTarget(surveyCar.Get());
  surveyCar->Require<VehicleController>().SetAcceptInput(true);
  followCameraTarget(surveyCar.Get(), 6.44f, 1.23f, 27.45f);
}

void CutSceneControlsHandler::followCameraTarget(SceneObject* target, float distance, float height,
                                                 float angle) {
  // FollowCamera reads these fields after each frame. Its heading smoothing state is left alone,
  // so the camera moves to the new target at once but turns to its heading gradually.
  FollowCamera& camera = followCamera->Require<FollowCamera>();
  camera.target = Ref<SceneObject>(target);
  camera.distance = distance;
  camera.height = height;
  camera.Angle = angle;
}

void CutSceneControlsHandler::enableHumanMesh(bool enable) {
  for (auto& mesh : meshBlink) mesh->Require<SkinnedMeshRenderer>().SetEnabled(enable);
}

void CutSceneControlsHandler::Reflect(Reflector& r) {
  r.Field("cutSceneObject", cutSceneObject);
  r.Field("cutSceneDialog", cutSceneDialog);
  r.Field("playerCutScene", playerCutScene);
  r.Field("actualWorker", actualWorker);
  r.Field("playerControls", playerControls);
  r.Field("CarDropPoint", CarDropPoint);
  r.Field("mapTarget", mapTarget);
  r.Field("canvasPlayer", canvasPlayer);
  r.Field("WorkerCar", WorkerCar);
  r.Field("meshBlink", meshBlink);
  r.Field("surveyCar", surveyCar);
  r.Field("followCamera", followCamera);
}

}  // namespace sw
