#pragma once
// Sits on a machine's carrying tool (child 0: the rod bundle shown on the tool) and runs a whole
// carry from the zones it touches: "Rods" and "RodsDrop" pick up and drop under a fade and
// complete the level; "Rods1" and "RodsDrop1" pick up and drop at once and switch on a follow-up.

#include "host/Object.h"
#include "host/Physics.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class PickRods : public Script {
 public:
  Ref<SceneObject> droppoint;    // the "RodsDrop" zone, activated 2 s after a "Rods" pick-up
  Ref<SceneObject> droppoint1;   // the "RodsDrop1" zone, activated at once by a "Rods1" pick-up
  Ref<SceneObject> ObjToActive;  // activated by a "RodsDrop1" drop

  void OnTriggerEnter(Collider& other) override;
  // After 2 s: shows the drop zone, removes the picked zone, shows the bundle on the tool.
  Routine delayInRods(Ref<Collider> other);
  // After 2 s: places the bundle in the drop zone, empties the tool, completes the level.
  Routine delayInLevelcomplete(Ref<Collider> other);

  void Reflect(Reflector& r) override;
};

}  // namespace sw
