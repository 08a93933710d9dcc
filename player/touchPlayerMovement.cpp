/*
 * Moves the worker toward the point held by the touchScript picker and turns each arrival into
 * progress on the bar. The two scripts hand over through the picker's flags: a tap clears reached
 * and sets isWalk, and an arrival sets them back so that the next tap is accepted. The last
 * arrival leaves reached false, so no new tap is accepted while the ending routine runs.
 */
#include "player/touchPlayerMovement.h"

#include "flow/GameManager.h"
#include "host/Host.h"
#include "host/Services.h"
#include "player/WorkerAnimator.h"
#include "player/touchScript.h"

#include <algorithm>

namespace sw {

void touchPlayerMovement::OnStart() {
  counttouch = 1.0f;
  arrivals = 0;
  fillBar->SetFillAmount(0.0f);
  GameComplete = false;
}

void touchPlayerMovement::OnFrame() {
  touchScript& picker = *touchScript::instance_touchScript;
  SceneObject& worker = Owner();

  if (picker.isWalk && !picker.reached) {
    worker.SetPosition(
        MoveTowards(worker.Position(), picker.positionTogo, kWalkSpeed * host().DeltaTime()));
    worker.LookAt(picker.positionTogo, Vec3(0, 1, 0));
    SetWalkFlags(worker, true);
  }

  // Tested after the step, so the frame that lands on the target also counts it. Afterwards
  // reached, or GameComplete on the last arrival, keeps the standing worker from counting again.
  if (SamePosition(worker.Position(), picker.positionTogo) && !GameComplete && !picker.reached) {
    SetWalkFlags(worker, false);
    CountArrival(picker);
  }
}

void touchPlayerMovement::CountArrival(touchScript& picker) {
  // A whole-number count, so that total_Touch arrivals fill the bar whatever its value; a sum of
  // float fractions can stay just below 1 after the last one.
  ++arrivals;
  // With total_Touch 4 the second arrival fills the bar to 0.5; with 0 the divisor becomes 1 and
  // the first arrival completes.
  const float needed = std::max(1.0f, total_Touch);
  fillBar->SetFillAmount(static_cast<float>(arrivals) / needed);
  if (static_cast<float>(arrivals) >= needed) {
    GameComplete = true;
    picker.isWalk = false;
    StartRoutine("delayGameComplete", delayGameComplete());
  } else {
    picker.isWalk = false;
    picker.reached = true;
  }
}

Routine touchPlayerMovement::delayGameComplete() {
  ImageDialog->SetActive(false);
  ImageMessage->SetActive(true);
  co_await Wait(3);
  host().Fade().Start(1, 1, 1);
  co_await Wait(1);
  GameManager::Instance->LevelComplete();
}

void touchPlayerMovement::Reflect(Reflector& r) {
  r.Field("total_Touch", total_Touch);
  r.Field("counttouch", counttouch);
  r.Field("arrivals", arrivals);
  r.Field("fillBar", fillBar);
  r.Field("ImageMessage", ImageMessage);
  r.Field("ImageDialog", ImageDialog);
  r.Field("GameComplete", GameComplete);
}

}  // namespace sw
