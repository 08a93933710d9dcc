/*
 * The entering collider's own object is moved, then frozen, so that object itself must carry the
 * rigid body, not a parent.
 */
#include "player/PlayerFreezScript.h"

#include "host/Physics.h"
#include "host/SceneObject.h"

namespace sw {

void PlayerFreezScript::OnTriggerEnter(Collider& other) {
  SceneObject& entering = other.Owner();
  if (!entering.CompareTag("Player")) return;
  const SceneObject& zone = Owner();
  entering.SetPosition(zone.Position());
  entering.SetRotation(zone.Rotation());
  entering.Require<Rigidbody>().constraints = kFreezeAll;
}

}  // namespace sw
