/*
 * Swaps the resting brush for the turning one and back through two bound operations, changing dust
 * and body drag in the same call. Both need a Rigidbody on this script's own object.
 */
#include "machines/Cleaning.h"

#include "host/Physics.h"

namespace sw {

void Cleaning::StartCleaning() {
  staticRod->SetActive(false);
  RotRod->SetActive(true);
  Owner().Require<Rigidbody>().drag = 1.5f;
  Dust->SetActive(true);
}

void Cleaning::stopCleaning() {
  staticRod->SetActive(true);
  RotRod->SetActive(false);
  Owner().Require<Rigidbody>().drag = 0.05f;
  Dust->SetActive(false);
}

void Cleaning::Reflect(Reflector& r) {
  r.Field("staticRod", staticRod);
  r.Field("RotRod", RotRod);
  r.Field("Dust", Dust);
  r.Op("StartCleaning", [this] { StartCleaning(); });
  r.Op("stopCleaning", [this] { stopCleaning(); });
}

}  // namespace sw
