/*
 * Handles the whole pick-up inside one contact, with no routine or wait; the zone switches itself
 * off last, after the tool and drop point are set.
 */
#include "objectives/DetectFrame.h"

#include "host/Physics.h"
#include "host/Vehicle.h"

namespace sw {

void DetectFrame::OnTriggerEnter(Collider& other) {
  SceneObject& tool = other.Owner();
  if (!tool.CompareTag("Hand")) return;
  Owner().Require<MinimapMarker>().RemoveNow();
  tool.Child(1).SetActive(true);
  droppoint->SetActive(true);
  Owner().SetActive(false);
}

void DetectFrame::Reflect(Reflector& r) { r.Field("droppoint", droppoint); }

}  // namespace sw
