/*
 * A contact by a collider whose own object is tagged "Jaw" does the whole hand-over in one call,
 * ending with this zone's deactivation.
 */
#include "objectives/PlankJawDetect.h"

#include "host/Physics.h"

namespace sw {

void PlankJawDetect::OnTriggerEnter(Collider& other) {
  SceneObject& tool = other.Owner();
  if (!tool.CompareTag("Jaw")) return;
  tool.Child(0).SetActive(true);
  Arrow->SetActive(false);
  DropPlace->SetActive(true);
  Owner().SetActive(false);
}

void PlankJawDetect::Reflect(Reflector& r) {
  r.Field("Arrow", Arrow);
  r.Field("DropPlace", DropPlace);
}

}  // namespace sw
