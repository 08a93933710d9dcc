/*
 * Answers the player's contact with a fade and a routine that ends the level 2 s later.
 */
#include "objectives/CompleteLevel.h"

#include "flow/GameManager.h"
#include "host/Host.h"
#include "host/Services.h"

namespace sw {

void CompleteLevel::OnTriggerEnter(Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  host().Fade().Start(1, 2, 1);
  StartRoutine("delayLevelComplete", delayLevelComplete());
}

Routine CompleteLevel::delayLevelComplete() {
  // The particles keep running through the wait and stop just ahead of the completion request.
  co_await Wait(2);
  concreteParticles->SetActive(false);
  GameManager::Instance->LevelComplete();
}

void CompleteLevel::Reflect(Reflector& r) { r.Field("concreteParticles", concreteParticles); }

}  // namespace sw
