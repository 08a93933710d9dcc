#pragma once
// The fence pick-up of a lifting tool (tag "Lifter"): the first contact shows the fence on the
// tool (its child 2), switches the fence drop zone on, removes the arrow and this zone.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class FenceDect : public Script {
 public:
  Ref<SceneObject> DropPlace;  // the fence drop zone; switched on on pick-up
  Ref<SceneObject> Arrow;      // guidance arrow; switched off on pick-up
  bool Picked = false;         // the pick-up has been accepted

  void OnTriggerEnter(Collider& other) override;

  void Reflect(Reflector& r) override;
};

}  // namespace sw
