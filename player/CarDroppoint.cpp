/*
 * Handles the arrival in three stages: the trigger hides the markers and starts a fade, delayInCar
 * parks and freezes the car, and delayGameComplete fades again and completes the level.
 */
#include "player/CarDroppoint.h"

#include "flow/GameManager.h"
#include "host/Host.h"
#include "host/Rendering.h"
#include "host/Services.h"
#include "host/Vehicle.h"

namespace sw {

void CarDroppoint::OnTriggerEnter(Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  Owner().Require<MinimapMarker>().RemoveNow();
  disableMesh(false);
  Owner().Require<BoxCollider>().SetEnabled(false);
  host().Fade().Start(1, 1, 1);
  StartRoutine("delayInCar", delayInCar(Ref<Collider>(other)));
}

Routine CarDroppoint::delayInCar(Ref<Collider> other) {
  other.SetLabel("other");
  // Parking waits for the fade's 1 s in and 1 s hold, so the jump to the drop point is not seen.
  co_await Wait(2);
  SceneObject* car = &other->Owner();
  for (int up = 0; up < 3 && car; ++up) car = car->Parent();
  if (!car)
    throw ContentError("the car collider " + other->Owner().Path() +
                       " has no root three levels up");
  car->Require<VehicleController>().SetAcceptInput(false);
  car->Require<Rigidbody>().constraints = kFreezeAll;
  car->SetPosition(Owner().Position());
  car->SetRotation(Owner().Rotation());
  ImageDialog->SetActive(true);
  surveyScene->SetActive(true);
  StartRoutine("delayGameComplete", delayGameComplete());
}

Routine CarDroppoint::delayGameComplete() {
  // Counted from the arrival, the second fade starts at 2 + 3 = 5 s and the level completes at 6
  // s, once that fade is fully in.
  co_await Wait(3);
  host().Fade().Start(1, 1, 1);
  co_await Wait(1);
  GameManager::Instance->LevelComplete();
}

void CarDroppoint::disableMesh(bool enable) {
  // The flag is the renderer's enabled state, so false is what hides the markers.
  for (auto& mesh : meshes) mesh->Require<MeshRenderer>().SetEnabled(enable);
}

void CarDroppoint::Reflect(Reflector& r) {
  r.Field("meshes", meshes);
  r.Field("surveyScene", surveyScene);
  r.Field("ImageDialog", ImageDialog);
}

}  // namespace sw
