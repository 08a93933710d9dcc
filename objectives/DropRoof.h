#pragma once
// A drop zone for a load carried on a tool (tag "Hand"): the carried load goes, the placed one
// shows, the zone's outline hides, and the level completes under a screen fade. It has no guard
// and stays active, so every contact repeats the drop; the gameplay controller completes once.

#include "host/Object.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class DropRoof : public Script {
 public:
  Ref<SceneObject> roofHand;   // the load carried on the tool; hidden on drop
  Ref<SceneObject> dummyRoof;  // the load in its final place; shown on drop

  void OnTriggerEnter(Collider& other) override;
  // Waits 2 s, then requests the level's completion.
  Routine delayInLevelcompletet();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
