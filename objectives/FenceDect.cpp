/*
 * Handles the pick-up in one contact, with a flag that refuses any later one.
 */
#include "objectives/FenceDect.h"

#include "host/Physics.h"

namespace sw {

void FenceDect::OnTriggerEnter(Collider& other) {
  SceneObject& tool = other.Owner();
  if (!tool.CompareTag("Lifter") || Picked) return;
  Picked = true;
  tool.Child(2).SetActive(true);
  DropPlace->SetActive(true);
  Arrow->SetActive(false);
  // The zone goes last, after the tool, drop zone and arrow are set.
  Owner().SetActive(false);
}

void FenceDect::Reflect(Reflector& r) {
  r.Field("DropPlace", DropPlace);
  r.Field("Arrow", Arrow);
  r.Field("Picked", Picked);
}

}  // namespace sw
