/*
 * Turns one accepted contact into a finished level by swapping the carried block for the placed
 * one and scheduling the completion call.
 */
#include "objectives/BlockDropPlace.h"

#include "flow/GameManager.h"
#include "host/Physics.h"
#include "host/Rendering.h"

namespace sw {

void BlockDropPlace::OnTriggerEnter(Collider& other) {
  SceneObject& load = other.Owner();
  // `Picked` also turns away a second block during the 4 s wait, so one drop makes one completion
  // request.
  if (!load.CompareTag("WoodBlock") || Picked) return;
  Picked = true;
  Owner().Require<BoxCollider>().SetEnabled(false);
  Owner().Require<Renderer>().SetEnabled(false);
  load.SetActive(false);
  WoodenBlock->SetActive(true);
  Invoke("MakeTaskComplete", 4, [this] { MakeTaskComplete(); });
}

void BlockDropPlace::MakeTaskComplete() { GameManager::Instance->LevelComplete(); }

void BlockDropPlace::Reflect(Reflector& r) {
  r.Field("WoodenBlock", WoodenBlock);
  r.Field("Picked", Picked);
}

}  // namespace sw
