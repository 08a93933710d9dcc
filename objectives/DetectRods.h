#pragma once
// A placement zone for rods hanging from a crane hook (tag "Connect"). Every zone of the running
// game shares one count of placements; the second placement completes the level.

#include "host/Object.h"
#include "host/Physics.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class DetectRods : public Script {
 public:
  Ref<SceneObject> Actual;      // the rods in their final place, shown on placement
  static int& countTotalTimes;  // placements since the last zone started

  // Every zone clears the shared count when it first runs.
  void OnStart() override;
  // A hooked load places its rods; the second placement fades and completes.
  void OnTriggerEnter(Collider& other) override;
  Routine delayLevelComplete();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
