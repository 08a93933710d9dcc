/*
 * Swaps the carried block for the placed piece in one contact, with no delay and no call to
 * GameManager.
 */
#include "objectives/HutDropPlace.h"

#include "host/Physics.h"
#include "host/Rendering.h"

namespace sw {

void HutDropPlace::OnTriggerEnter(Collider& other) {
  SceneObject& load = other.Owner();
  if (!load.CompareTag("WoodBlock")) return;
  // `AnimCam` is used only when the flag is set, so other zones need not wire it.
  if (useCamera) AnimCam->SetActive(true);
  Owner().Require<Renderer>().SetEnabled(false);
  Owner().Require<BoxCollider>().SetEnabled(false);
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
