#include "engine/physics/JointSync.h"

#include "engine/physics/BulletMath.h"
#include "host/SceneObject.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace sw {

void RemoveConstraint(btDiscreteDynamicsWorld& world, JointProxy& j) {
  if (!j.constraint) return;
  world.removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.bodyA = j.bodyB = nullptr;
}

void SyncJoint(btDiscreteDynamicsWorld& world, JointProxy& j) {
  BallJoint& joint = *j.joint.Get();
  BodyProxy* a = joint.ActiveAndEnabled() ? LiveBodyOn(joint.Owner()) : nullptr;
  BodyProxy* b = nullptr;
  bool usable = a != nullptr;
  if (Rigidbody* other = joint.connectedBody.Get()) {
    b = other->ActiveAndEnabled() ? static_cast<BodyProxy*>(other->proxy) : nullptr;
    if (!b || !b->inWorld || b == a) usable = false;
  }
  if (j.constraint && (!usable || j.bodyA != a || j.bodyB != b)) RemoveConstraint(world, j);
  if (j.constraint || !usable) return;

  const btVector3 pivotA = ToBt(joint.Owner().LossyScale() * joint.anchor);
  if (b) {
    const btVector3 anchor = a->body->getWorldTransform() * pivotA;
    const btVector3 pivotB = b->body->getWorldTransform().inverse() * anchor;
    j.constraint = std::make_unique<btPoint2PointConstraint>(*a->body, *b->body, pivotA, pivotB);
  } else {
    j.constraint = std::make_unique<btPoint2PointConstraint>(*a->body, pivotA);
  }
  world.addConstraint(j.constraint.get(), true);  // the tied bodies do not collide
  j.bodyA = a;
  j.bodyB = b;
  a->body->activate(true);
  if (b) b->body->activate(true);
}

}  // namespace sw
