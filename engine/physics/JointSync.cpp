/*
 * SyncJoint works out which bodies a joint should tie now and compares them with bodyA and bodyB,
 * the pair it was last tied with. A mismatch or an unusable body goes through RemoveConstraint
 * first, and only then is a new constraint built from the current body poses. The joined lists of
 * both bodies follow the constraint, gaining an entry each on tying and losing it on removal.
 */
#include "engine/physics/JointSync.h"

#include "engine/physics/BulletMath.h"
#include "host/SceneObject.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>

namespace sw {
namespace {

void Unlink(BodyProxy* a, BodyProxy* b) {
  if (!a || !b) return;
  // Only the first match goes, since two joints between the same bodies leave two entries and the
  // other joint still needs its own.
  if (auto it = std::find(a->joined.begin(), a->joined.end(), b); it != a->joined.end())
    a->joined.erase(it);
  if (auto it = std::find(b->joined.begin(), b->joined.end(), a); it != b->joined.end())
    b->joined.erase(it);
}

// Bullet stops testing a tied pair but keeps its last contact points; drop them.
void ForgetContacts(btDiscreteDynamicsWorld& world, const btRigidBody* a, const btRigidBody* b) {
  btDispatcher& dispatcher = *world.getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if ((m->getBody0() == a && m->getBody1() == b) || (m->getBody0() == b && m->getBody1() == a))
      m->clearManifold();
  }
}

}  // namespace

void RemoveConstraint(btDiscreteDynamicsWorld& world, JointProxy& j) {
  if (!j.constraint) return;
  // The world holds a plain pointer to the constraint, so it must let go before reset() frees it.
  world.removeConstraint(j.constraint.get());
  j.constraint.reset();
  Unlink(j.bodyA, j.bodyB);
  j.bodyA = j.bodyB = nullptr;
}

void SyncJoint(btDiscreteDynamicsWorld& world, JointProxy& j) {
  BallJoint& joint = *j.joint.Get();
  BodyProxy* a = joint.ActiveAndEnabled() && j.own && j.own->inWorld ? j.own : nullptr;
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
    // Both pivots name one world point, so the new joint starts with nothing to pull together.
    // With unrotated bodies at x = 2 and x = 5 and pivotA at 1, the anchor is at 3 and pivotB is
    // -2.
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
  if (b) {
    b->body->activate(true);
    a->joined.push_back(b);
    b->joined.push_back(a);
    ForgetContacts(world, a->body.get(), b->body.get());
  }
}

}  // namespace sw
