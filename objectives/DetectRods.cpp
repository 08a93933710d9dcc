/*
 * Counts placements across zones through a counter held in the run state, and ends the level from
 * the zone whose contact brings it to two.
 */
#include "objectives/DetectRods.h"

#include "flow/GameManager.h"
#include "host/Host.h"
#include "host/Rendering.h"
#include "host/Services.h"
#include "objectives/ObjectivesRunState.h"

namespace sw {

int& DetectRods::countTotalTimes = RunState<ObjectivesRunState>::Get().countTotalTimes;

// Zeroes the count for all zones, so every zone must have started before the first placement is
// made.
void DetectRods::OnStart() { countTotalTimes = 0; }

void DetectRods::OnTriggerEnter(Collider& other) {
  if (!other.Owner().CompareTag("Connect")) return;
  ++countTotalTimes;
  SceneObject* parent = Owner().Parent();
  if (!parent) throw ContentError("DetectRods zone " + Owner().Path() + " has no parent");
  parent->Require<MeshRenderer>().SetEnabled(false);
  Actual->SetActive(true);
  other.Owner().SetActive(false);
  // Tests for exactly two: a third contact makes the count 3 and starts no second fade.
  if (countTotalTimes == 2) {
    host().Fade().Start(1, 2, 1);
    StartRoutine("delayLevelComplete", delayLevelComplete());
  }
}

Routine DetectRods::delayLevelComplete() {
  co_await Wait(2);
  GameManager::Instance->LevelComplete();
}

void DetectRods::Reflect(Reflector& r) {
  r.Field("Actual", Actual);
  r.Field("countTotalTimes", countTotalTimes);
}

}  // namespace sw
