/*
 * Swaps the frame on the tool for the placed frames, then fades and requests completion from a
 * routine that also sets the guard against a second drop.
 */
#include "objectives/DropFrame.h"

#include "flow/GameManager.h"
#include "host/Host.h"
#include "host/Physics.h"
#include "host/Services.h"

namespace sw {

void DropFrame::OnTriggerEnter(Collider& other) {
  SceneObject& tool = other.Owner();
  if (!tool.CompareTag("Hand") || isComplete) return;
  tool.Child(1).SetActive(false);
  ActualFrames->SetActive(true);
  blinkerObject->SetActive(false);
  host().Fade().Start(1, 2, 1);
  StartRoutine("delayInLevelComplete", delayInLevelComplete());
}

Routine DropFrame::delayInLevelComplete() {
  // Set before the wait, so a contact during the 2 s is turned away by OnTriggerEnter.
  isComplete = true;
  co_await Wait(2);
  GameManager::Instance->LevelComplete();
}

void DropFrame::Reflect(Reflector& r) {
  r.Field("blinkerObject", blinkerObject);
  r.Field("ActualFrames", ActualFrames);
}

}  // namespace sw
