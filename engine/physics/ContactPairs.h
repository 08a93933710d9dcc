#pragma once
// Which objects of the Bullet world may pair, and the pass over the dispatcher's manifolds after
// a step that tells which collider pairs touch.
//
// Every object of the world stands for a proxy: a rigid body (its compound holds the body's
// solid colliders; a contact point's child index names the collider) or one collider of its own
// (a trigger, or a solid collider without a body). Pairs are decided here rather than by
// Bullet's group and mask bits, so a trigger hears whatever moves it, kinematic and static
// objects still meet, and two colliders of one body or one object never pair.

#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsProxy.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

class btDispatcher;

namespace sw {

// The proxy an object of the world stands for: a body, or else a collider.
inline BodyProxy* BodyOf(const btCollisionObject* object) {
  return object->getInternalType() == btCollisionObject::CO_RIGID_BODY
             ? static_cast<BodyProxy*>(object->getUserPointer())
             : nullptr;
}
inline ColliderProxy* ColliderOf(const btCollisionObject* object) {
  return object->getInternalType() == btCollisionObject::CO_RIGID_BODY
             ? nullptr
             : static_cast<ColliderProxy*>(object->getUserPointer());
}

// At most `kMaxPairs` pairs at once. Shipped levels have a few dozen; without a bound, colliders
// piled at one point make a pair, a collision algorithm and a manifold for every two of them (a
// thousand boxes: half a million pairs and 1.4 GB). A new pair beyond it is left out (its two
// colliders pass through each other) and `refused` is set, so the world can report it.
struct PairFilter final : btOverlapFilterCallback {
  static constexpr int kMaxPairs = 4096;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

  btOverlappingPairCache* cache = nullptr;  // the cache this filter decides for
  mutable bool refused = false;
};

// Feeds the tracker with every collider pair that touches (a contact point closer than 5 mm),
// leaving out bodies tied by a joint and scenery that never moved. A sleeping body that a static
// object moved by a script touches is woken.
void ScanManifolds(btDispatcher& dispatcher, ContactTracker& tracker);

}  // namespace sw
