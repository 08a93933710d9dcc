#pragma once
// Switches the road cleaner's brush between rest and work; the working brush brakes the vehicle.

#include "host/Object.h"
#include "host/SceneObject.h"
#include "host/Script.h"

namespace sw {

class Cleaning : public Script {
 public:
  Ref<SceneObject> staticRod;  // brush rod at rest
  Ref<SceneObject> RotRod;     // turning brush rod
  Ref<SceneObject> Dust;       // dust effect of the working brush

  // Turning brush and dust on; the vehicle's linear drag goes up to 1.5.
  void StartCleaning();
  // Resting brush, dust off; drag back to 0.05.
  void stopCleaning();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
