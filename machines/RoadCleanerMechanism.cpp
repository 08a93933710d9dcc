/*
 * Sorts contacts by tag: the swept object is destroyed, an effect child is switched on, and a
 * delayed call switches it off again. Objects with neither tag are left alone. The effects are
 * found by child index, so reordering the children would swap them or show something else.
 */
#include "machines/RoadCleanerMechanism.h"

#include "host/Host.h"
#include "host/Physics.h"
#include "host/SceneObject.h"

namespace sw {

void RoadCleanerMechanism::OnTriggerEnter(Collider& other) {
  SceneObject& swept = other.Owner();
  // Each contact schedules its own stop, so a re-triggered effect still ends 3 s after the first.
  if (swept.CompareTag("Garbage")) {
    host().Destroy(swept);
    Owner().Child(1).SetActive(true);
    Invoke("StopParticle", 3, [this] { StopParticle(); });
  }
  if (swept.CompareTag("Dust")) {
    host().Destroy(swept);
    Owner().Child(0).SetActive(true);
    Invoke("StopDustParticle", 3, [this] { StopDustParticle(); });
  }
}

void RoadCleanerMechanism::StopParticle() { Owner().Child(1).SetActive(false); }

void RoadCleanerMechanism::StopDustParticle() { Owner().Child(0).SetActive(false); }

void RoadCleanerMechanism::Reflect(Reflector& r) {
  r.Op("StopParticle", [this] { StopParticle(); });
  r.Op("StopDustParticle", [this] { StopDustParticle(); });
}

}  // namespace sw
