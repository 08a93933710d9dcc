#pragma once
// The survey car's drop-off point: the car arriving parks on it, the survey scene shows and the
// level completes. It acts once: its box collider goes off at the first arrival.

#include "host/Object.h"
#include "host/Physics.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class CarDroppoint : public Script {
 public:
  Array<Ref<SceneObject>> meshes;  // the marker meshes, each with a mesh renderer
  Ref<SceneObject> surveyScene;    // shown once the car is parked
  Ref<SceneObject> ImageDialog;    // shown once the car is parked

  // The car's "Player" collider, three levels below its root, arrives.
  void OnTriggerEnter(Collider& other) override;
  // Shows or hides every marker mesh, in order.
  void disableMesh(bool enable);

  Routine delayInCar(Ref<Collider> other);
  Routine delayGameComplete();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
