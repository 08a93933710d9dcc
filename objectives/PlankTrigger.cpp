/*
 * One trigger contact does the whole hand-over; Picked is set before anything else changes, so a
 * further contact returns early, and Reflect exposes it.
 */
#include "objectives/PlankTrigger.h"

#include "host/Physics.h"
#include "host/Vehicle.h"

namespace sw {

void PlankTrigger::OnTriggerEnter(Collider& other) {
  SceneObject& tool = other.Owner();
  if (!tool.CompareTag("Hand") || Picked) return;
  Picked = true;
  tool.Child(2).SetActive(true);
  DropPlace->SetActive(true);
  Owner().Require<MinimapMarker>().RemoveNow();
  Owner().SetActive(false);
}

void PlankTrigger::Reflect(Reflector& r) {
  r.Field("DropPlace", DropPlace);
  r.Field("Picked", Picked);
}

}  // namespace sw
