/*
 * Turns a loaded bucket's arrival into level completion through two chained routines: the first
 * pours and empties the bucket, the second fades the screen and reports to GameManager. DigArea's
 * shared flags gate the start and are cleared after the pour.
 */
#include "machines/DumpSand.h"

#include "flow/GameManager.h"
#include "host/Host.h"
#include "host/Services.h"
#include "machines/DigArea.h"

namespace sw {

void DumpSand::OnStart() {
  SceneObject* panel = fillImage->Owner().Parent();
  if (!panel) throw ContentError("fillImage has no parent panel on " + fillImage->Owner().Path());
  panel->SetActive(true);
  totalDropPoints = 0;
  count = 0;
  fillImage->SetFillAmount(0);
}

void DumpSand::OnTriggerEnter(Collider& other) {
  SceneObject& bucket = other.Owner();
  if (!bucket.CompareTag("Hand") || !DigArea::hasSand) return;
  sandDustParticles = Ref<SceneObject>(bucket.Child(1));
  sandDustParticles->SetActive(true);
  StartRoutine("delayInControls", delayInControls(Ref<Collider>(other)));
}

Routine DumpSand::delayInControls(Ref<Collider> collider) {
  collider.SetLabel("collider");
  co_await Wait(3);
  sandDustParticles->SetActive(false);
  // The image keeps its fill within 0..1, so one dump fills the bar.
  fillImage->SetFillAmount(fillImage->FillAmount() + 1);
  DigArea::isFilled = false;
  collider->Owner().Child(0).SetActive(false);
  DigArea::hasSand = false;
  // OnStart empties the bar, so one dump takes it from 0 to 1 and passes this test.
  if (fillImage->FillAmount() > 0.9f) StartRoutine("delayGameComplete", delayGameComplete());
}

Routine DumpSand::delayGameComplete() {
  // Start returns at once, so the 2 s wait spans fade-in and hold, and LevelComplete comes as the
  // black ends.
  host().Fade().Start(1, 1, 1);
  co_await Wait(2);
  GameManager::Instance->LevelComplete();
}

void DumpSand::Reflect(Reflector& r) {
  r.Field("fillImage", fillImage);
  r.Field("totalDropPoints", totalDropPoints);
  r.Field("count", count);
}

}  // namespace sw
