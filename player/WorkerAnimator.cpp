#include "player/WorkerAnimator.h"

#include "host/Object.h"
#include "host/Rendering.h"
#include "host/SceneObject.h"

namespace sw {
namespace {

// The worker's model usually carries the animator one level or more below the root.
Animator* FindAnimator(SceneObject& object) {
  if (auto* animator = object.Get<Animator>()) return animator;
  for (const auto& child : object.Children())
    if (Animator* found = FindAnimator(*child)) return found;
  return nullptr;
}

}  // namespace

void SetWalkFlags(SceneObject& worker, bool walk) {
  Animator* animator = FindAnimator(worker);
  if (!animator) throw ContentError("no Animator on " + worker.Path() + " or below it");
  animator->SetBool("isWalk", walk);
  animator->SetBool("isStand", !walk);
}

}  // namespace sw
