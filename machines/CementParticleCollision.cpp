/*
 * Reveals a tagged place's child 0 when a particle hits it.
 */
#include "machines/CementParticleCollision.h"

#include "host/SceneObject.h"

namespace sw {

void CementParticleCollision::OnParticleHit(SceneObject& other) {
  if (other.CompareTag("MudPlace")) other.Child(0).SetActive(true);
}

}  // namespace sw
