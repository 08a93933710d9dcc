#pragma once
// The plank pick-up of a jaw tool (tag "Jaw"): the plank shows in the jaw (its child 0), the
// guidance arrow goes, the plank drop zone switches on and this zone removes itself.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class PlankJawDetect : public Script {
 public:
  Ref<SceneObject> Arrow;      // guidance arrow; switched off on pick-up
  Ref<SceneObject> DropPlace;  // the plank drop zone; switched on on pick-up

  void OnTriggerEnter(Collider& other) override;

  void Reflect(Reflector& r) override;
};

}  // namespace sw
