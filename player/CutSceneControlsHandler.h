#pragma once
// Plays the survey level's intro scene, then hands the player the worker; its own trigger is
// where the worker boards the survey car, which then becomes the player's vehicle.

#include "host/Object.h"
#include "host/Physics.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class CutSceneControlsHandler : public Script {
 public:
  Ref<SceneObject> cutSceneObject;    // the intro scene set
  Ref<SceneObject> cutSceneDialog;    // the intro dialog panel
  Ref<SceneObject> playerCutScene;    // the intro's worker figure (animator "Cheer", "Idle")
  Ref<SceneObject> actualWorker;      // the playable worker, with HumanController
  Ref<SceneObject> playerControls;    // the worker's control panel
  Ref<SceneObject> CarDropPoint;      // the drop-off point, shown on boarding
  Ref<SceneObject> mapTarget;         // holds the Minimap view
  Ref<SceneObject> canvasPlayer;      // shown for 4 s after the intro
  Ref<SceneObject> WorkerCar;         // shown with the playable worker
  Array<Ref<SceneObject>> meshBlink;  // the worker's skinned meshes
  Ref<SceneObject> surveyCar;         // the survey car, with a VehicleController
  Ref<SceneObject> followCamera;      // the camera with FollowCamera

  void OnStart() override;
  // The worker ("HumanPlayer") boards the survey car.
  void OnTriggerEnter(Collider& other) override;

  // Aims the follow camera: target, distance, height, pitch.
  void followCameraTarget(SceneObject* target, float distance, float height, float angle);
  // Shows or hides every skinned mesh of meshBlink, in order.
  void enableHumanMesh(bool enable);

  Routine delayCutScene();
  Routine delayInFadeScreen(Ref<Collider> other);

  void Reflect(Reflector& r) override;
};

}  // namespace sw
