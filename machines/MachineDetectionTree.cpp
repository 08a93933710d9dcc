/*
 * A one-shot handover to the saw: the first object tagged "tree" that enters switches the zone
 * off, swaps the cameras and parks the machine, and the arriving tree is hidden while the trunk on
 * the saw takes its place.
 */
#include "machines/MachineDetectionTree.h"

#include "host/Physics.h"
#include "host/Rendering.h"

namespace sw {

void MachineDetectionTree::OnTriggerEnter(Collider& other) {
  SceneObject& tree = other.Owner();
  // Other colliders return before anything is switched off, so the zone stays armed.
  if (!tree.CompareTag("tree")) return;
  // Without its collider the zone never hears a second tree.
  Owner().Require<BoxCollider>().SetEnabled(false);
  Owner().Require<Renderer>().SetEnabled(false);
  LifterCam->SetActive(false);
  AnimCam->SetActive(true);
  Excavator->SetPosition(Position->Position());
  tree.SetActive(false);
  MachineWood->SetActive(true);
  cutBtn->SetActive(true);
}

void MachineDetectionTree::Reflect(Reflector& r) {
  r.Field("MachineWood", MachineWood);
  r.Field("cutBtn", cutBtn);
  r.Field("LifterCam", LifterCam);
  r.Field("AnimCam", AnimCam);
  r.Field("Excavator", Excavator);
  r.Field("Position", Position);
}

}  // namespace sw
