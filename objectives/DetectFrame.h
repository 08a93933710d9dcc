#pragma once
// The frame pick-up: a tool (tag "Hand") touching it shows the frame on the tool (its child 1),
// switches the frame drop zone on and removes this zone with its minimap marker.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class DetectFrame : public Script {
 public:
  Ref<SceneObject> droppoint;  // the frame drop zone; switched on on pick-up

  void OnTriggerEnter(Collider& other) override;

  void Reflect(Reflector& r) override;
};

}  // namespace sw
