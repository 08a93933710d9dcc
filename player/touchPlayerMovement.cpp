#include "player/touchPlayerMovement.h"

#include "flow/GameManager.h"
#include "host/Host.h"
#include "host/Services.h"
#include "player/WorkerAnimator.h"
#include "player/touchScript.h"

namespace sw {

void touchPlayerMovement::OnStart() {
  counttouch = 1.0f;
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

  if (SamePosition(worker.Position(), picker.positionTogo) && !GameComplete && !picker.reached) {
    SetWalkFlags(worker, false);
    // The sum is a 32-bit float on purpose: with 12 steps it stays just below 1.
    const float fill = fillBar->FillAmount() + counttouch / total_Touch;
    fillBar->SetFillAmount(fill);
    if (fillBar->FillAmount() >= 1.0f) {
      GameComplete = true;
      picker.isWalk = false;
      StartRoutine("delayGameComplete", delayGameComplete());
    } else {
      picker.isWalk = false;
      picker.reached = true;
    }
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
  r.Field("fillBar", fillBar);
  r.Field("ImageMessage", ImageMessage);
  r.Field("ImageDialog", ImageDialog);
  r.Field("GameComplete", GameComplete);
}

}  // namespace sw
