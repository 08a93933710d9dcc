#include "objectives/HutDropPlace.h"

#include "host/Physics.h"
#include "host/Rendering.h"

namespace sw {

void HutDropPlace::OnTriggerEnter(Collider& other) {
  SceneObject& load = other.Owner();
  if (!load.CompareTag("WoodBlock")) return;
  // The switched-off collider is the zone's only guard. Contacts that began in the same physics
  // step still arrive after it was switched off, and must not swallow a second block.
  BoxCollider& box = Owner().Require<BoxCollider>();
  if (!box.Enabled()) return;
  if (useCamera) AnimCam->SetActive(true);
  Owner().Require<Renderer>().SetEnabled(false);
  box.SetEnabled(false);
  PlaceObject->SetActive(true);
  load.SetActive(false);
}

void HutDropPlace::Reflect(Reflector& r) {
  r.Field("PlaceObject", PlaceObject);
  r.Field("TractorCam", TractorCam);
  r.Field("AnimCam", AnimCam);
  r.Field("useCamera", useCamera);
}

}  // namespace sw
