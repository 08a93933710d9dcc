/*
 * Loads an empty bucket on contact and removes the patch, recording the load in run state shared
 * with the other digging scripts.
 */
#include "machines/DigArea.h"

#include "host/Physics.h"
#include "host/SceneObject.h"
#include "machines/MachinesRunState.h"

namespace sw {

bool& DigArea::isFilled = RunState<MachinesRunState>::Get().isFilled;
bool& DigArea::hasSand = RunState<MachinesRunState>::Get().hasSand;

void DigArea::OnStart() {
  isFilled = false;
  hasSand = false;
}

void DigArea::OnTriggerEnter(Collider& other) {
  SceneObject& bucket = other.Owner();
  // A loaded bucket leaves the patch in place for later.
  if (!bucket.CompareTag("Hand") || hasSand) return;
  hasSand = true;
  isFilled = true;
  bucket.Child(0).SetActive(true);
  Owner().SetActive(false);
}

}  // namespace sw
