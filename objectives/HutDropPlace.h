#pragma once
// A placing zone of a carried block (tag "WoodBlock") that does not end the level: the block is
// put in place, the zone's collider and look go, and an authored camera may switch on.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class HutDropPlace : public Script {
 public:
  Ref<SceneObject> PlaceObject;  // the piece in its final place; shown on drop
  Ref<SceneObject> TractorCam;   // wired by content; the drop does not read it
  Ref<SceneObject> AnimCam;      // a camera switched on by the drop when useCamera is set
  bool useCamera = false;

  void OnTriggerEnter(Collider& other) override;

  void Reflect(Reflector& r) override;
};

}  // namespace sw
