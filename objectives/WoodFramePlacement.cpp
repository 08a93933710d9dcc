/*
 * The trigger swaps the frame at once and leaves only the level's completion to a routine.
 */
#include "objectives/WoodFramePlacement.h"

#include "flow/GameManager.h"
#include "host/Host.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/Services.h"

namespace sw {

void WoodFramePlacement::OnTriggerEnter(Collider& other) {
  SceneObject& load = other.Owner();
  if (!load.CompareTag("Connect")) return;
  load.SetActive(false);
  Owner().Require<MeshRenderer>().SetEnabled(true);
  Blinker->SetActive(false);
  host().Fade().Start(1, 2, 1);
  StartRoutine("delayInLevelComplete", delayInLevelComplete());
}

Routine WoodFramePlacement::delayInLevelComplete() {
  // The fade takes 1 s in and holds 2 s, so 2 s ends halfway through the hold, with the screen
  // covered.
  co_await Wait(2);
  GameManager::Instance->LevelComplete();
}

void WoodFramePlacement::Reflect(Reflector& r) { r.Field("Blinker", Blinker); }

}  // namespace sw
