#include "objectives/level8fillbar.h"

#include "host/SceneObject.h"

namespace sw {

void level8fillbar::OnStart() { fillBar->SetFillAmount(0); }

void level8fillbar::OnTriggerEnter(Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  // The image keeps its fill within 0..1.
  fillBar->SetFillAmount(fillBar->FillAmount() + 0.1f);
}

void level8fillbar::Reflect(Reflector& r) { r.Field("fillBar", fillBar); }

}  // namespace sw
