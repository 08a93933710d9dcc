#pragma once
// Marks the places that the poured concrete reaches.

#include "host/Script.h"

namespace sw {

class CementParticleCollision : public Script {
 public:
  // A particle of this object's stream hit `other`: a place tagged "MudPlace" shows its child 0.
  void OnParticleHit(SceneObject& other) override;
};

}  // namespace sw
