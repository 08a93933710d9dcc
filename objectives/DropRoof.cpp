/*
 * Swaps the carried load for the placed one on contact and requests completion from a routine once
 * the fade has had 2 s.
 */
#include "objectives/DropRoof.h"

#include "flow/GameManager.h"
#include "host/Host.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/Services.h"

namespace sw {

void DropRoof::OnTriggerEnter(Collider& other) {
  if (!other.Owner().CompareTag("Hand")) return;
  // Hides the mesh without deactivating the object, which still has the completion routine to run.
  Owner().Require<MeshRenderer>().SetEnabled(false);
  roofHand->SetActive(false);
  dummyRoof->SetActive(true);
  host().Fade().Start(1, 2, 1);
  StartRoutine("delayInLevelcompletet", delayInLevelcompletet());
}

Routine DropRoof::delayInLevelcompletet() {
  co_await Wait(2);
  GameManager::Instance->LevelComplete();
}

void DropRoof::Reflect(Reflector& r) {
  r.Field("roofHand", roofHand);
  r.Field("dummyRoof", dummyRoof);
}

}  // namespace sw
