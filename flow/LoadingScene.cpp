/*
 * Restores normal time first, then leaves the scene change to one routine.
 */
#include "flow/LoadingScene.h"

#include "host/Host.h"

namespace sw {

void LoadingScene::OnStart() {
  host().SetTimeScale(1);
  StartRoutine("DelayInScen", DelayInScen());
}

Routine LoadingScene::DelayInScen() {
  co_await Wait(1);
  host().LoadScene("GamePlay");
}

}  // namespace sw
