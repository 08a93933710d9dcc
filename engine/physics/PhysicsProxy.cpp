/*
 * Walks up an object's parents, either to look for a transform change newer than a clock reading
 * or to build a pose relative to an ancestor.
 */
#include "engine/physics/PhysicsProxy.h"

#include "host/SceneObject.h"

namespace sw {

bool ChainChanged(const SceneObject& object, const SceneObject* stop, uint64_t since, bool scale) {
  for (const SceneObject* o = &object; o && o != stop; o = o->Parent())
    if ((scale ? o->ScaledAt() : o->MovedAt()) > since) return true;
  return false;
}

void RelativePose(const SceneObject& object, const SceneObject& ancestor, Vec3* position,
                  Quat* rotation) {
  if (&object == &ancestor) {
    *position = Vec3(0.0f);
    *rotation = Quat(1.0f, 0.0f, 0.0f, 0.0f);
    return;
  }
  const SceneObject* parent = object.Parent();
  if (!parent) {  // not below `ancestor` after all: fall back to the world poses
    const Quat inverse = glm::inverse(ancestor.Rotation());
    *position = inverse * (object.Position() - ancestor.Position());
    *rotation = glm::normalize(inverse * object.Rotation());
    return;
  }
  Vec3 p;
  Quat r;
  // The parent's pose comes first and the child is placed in it: an unrotated parent at x = 1 with
  // scale 2 and a child at local x = 3 give x = 7.
  RelativePose(*parent, ancestor, &p, &r);
  *position = p + r * (parent->LossyScale() * object.LocalPosition());
  *rotation = glm::normalize(r * object.LocalRotation());
}

}  // namespace sw
