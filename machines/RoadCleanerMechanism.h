#pragma once
// Sweeps up rubbish and dust lying on the road; its child 0 is the dust-sweeping effect and
// child 1 the rubbish-sweeping effect, each shown for 3 s after a contact.

#include "host/Script.h"

namespace sw {

class RoadCleanerMechanism : public Script {
 public:
  // Removes a collider tagged "Garbage" or "Dust" and shows the matching effect.
  void OnTriggerEnter(Collider& other) override;
  // Delayed calls: hide the rubbish effect (child 1) and the dust effect (child 0).
  void StopParticle();
  void StopDustParticle();

  void Reflect(Reflector& r) override;
};

}  // namespace sw
