#pragma once
// The roof pick-up: a tool (tag "Hand") touching it takes the roof, which shows on the tool,
// switches the roof drop zone on and removes this zone with its minimap marker.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class RoofPick : public Script {
 public:
  Ref<SceneObject> roofHand;   // the roof carried on the tool; shown on pick-up
  Ref<SceneObject> dropPoint;  // the roof drop zone; switched on on pick-up

  void OnTriggerEnter(Collider& other) override;

  void Reflect(Reflector& r) override;
};

}  // namespace sw
