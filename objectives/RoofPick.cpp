/*
 * The tag test comes before any change, so other colliders leave the scene alone; the zone
 * switches itself off last.
 */
#include "objectives/RoofPick.h"

#include "host/Physics.h"
#include "host/Vehicle.h"

namespace sw {

void RoofPick::OnTriggerEnter(Collider& other) {
  if (!other.Owner().CompareTag("Hand")) return;
  Owner().Require<MinimapMarker>().RemoveNow();
  roofHand->SetActive(true);
  dropPoint->SetActive(true);
  Owner().SetActive(false);
}

void RoofPick::Reflect(Reflector& r) {
  r.Field("roofHand", roofHand);
  r.Field("dropPoint", dropPoint);
}

}  // namespace sw
