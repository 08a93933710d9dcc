#pragma once
// The plank pick-up of a tool (tag "Hand"): the first contact shows the plank on the tool (its
// child 2), switches the plank drop zone on and removes this zone with its minimap marker.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class PlankTrigger : public Script {
 public:
  Ref<SceneObject> DropPlace;  // the plank drop zone; switched on on pick-up
  bool Picked = false;         // the pick-up has been accepted

  void OnTriggerEnter(Collider& other) override;

  void Reflect(Reflector& r) override;
};

}  // namespace sw
