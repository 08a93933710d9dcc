#pragma once
// The drop zone of a hooked wooden frame (tag "Connect"): the hanging frame goes, the zone's own
// mesh (the frame in place, authored hidden) shows, the outline goes, and the level completes
// under a screen fade.

#include "host/Object.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class WoodFramePlacement : public Script {
 public:
  Ref<SceneObject> Blinker;  // the blinking outline; switched off on drop

  void OnTriggerEnter(Collider& other) override;
  // Waits 2 s, then requests the level's completion.
  Routine delayInLevelComplete();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
