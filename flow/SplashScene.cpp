/*
 * Waits in a routine, so OnStart returns without blocking for the delay.
 */
#include "flow/SplashScene.h"

#include "host/Host.h"

namespace sw {

void SplashScene::OnStart() { StartRoutine("lateStart", lateStart()); }

Routine SplashScene::lateStart() {
  co_await Wait(6);
  host().LoadScene("MainMenu");
}

}  // namespace sw
