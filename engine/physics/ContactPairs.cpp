#include "engine/physics/ContactPairs.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace sw {
namespace {

// Contact points closer than this count as touching (a resting body sinks in a little).
constexpr float kTouchDistance = 0.005f;

// One side of a candidate pair.
struct Side {
  BodyProxy* body = nullptr;          // its body: the object's own, or the carrier of a trigger
  ColliderProxy* collider = nullptr;  // null for a body's compound
  bool compound = false;
};

Side SideOf(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  Side side;
  if (BodyProxy* body = BodyOf(object)) {
    side.body = body;
    side.compound = true;
  } else if (ColliderProxy* collider = ColliderOf(object)) {
    side.collider = collider;
    side.body = collider->body;
  }
  return side;
}

bool Joined(const BodyProxy* a, const BodyProxy* b) {
  return std::find(a->joined.begin(), a->joined.end(), b) != a->joined.end();
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const Side a = SideOf(p0);
  const Side b = SideOf(p1);
  if ((!a.body && !a.collider) || (!b.body && !b.collider)) return false;
  if ((a.compound && a.body->solids.empty()) || (b.compound && b.body->solids.empty()))
    return false;  // a body without a solid collider touches nothing
  if (a.body && a.body == b.body) return false;
  if (a.collider && b.collider && a.collider->owner == b.collider->owner) return false;
  const bool trigger = (a.collider && a.collider->trigger) || (b.collider && b.collider->trigger);
  if (!trigger && !a.body && !b.body) return false;  // two solids meet only when a body is involved
  // The broadphase asks again for pairs it already holds; only a new one counts against the cap.
  if (cache->getNumOverlappingPairs() < kMaxPairs || cache->findPair(p0, p1)) return true;
  refused = true;
  return false;
}

void ScanManifolds(btDispatcher& dispatcher, ContactTracker& tracker) {
  tracker.BeginStep();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    BodyProxy* body0 = BodyOf(m->getBody0());
    BodyProxy* body1 = BodyOf(m->getBody1());
    ColliderProxy* own0 = body0 ? nullptr : ColliderOf(m->getBody0());
    ColliderProxy* own1 = body1 ? nullptr : ColliderOf(m->getBody1());
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& point = m->getContactPoint(k);
      if (point.getDistance() >= kTouchDistance) continue;
      ColliderProxy* a = own0 ? own0 : SolidOf(*body0, point.m_index0);
      ColliderProxy* b = own1 ? own1 : SolidOf(*body1, point.m_index1);
      if (!a || !b || a == b) continue;
      if (!a->body && !b->body && !a->moved && !b->moved) break;  // scenery meets no scenery
      if (a->body && b->body && Joined(a->body, b->body)) break;
      tracker.Touching(a->order, b->order);
      // A static moved by a script pushes what it lands on: a sleeping body must hear it.
      if (a->awake && !a->trigger && b->body && !b->body->body->isActive())
        b->body->body->activate(true);
      if (b->awake && !b->trigger && a->body && !a->body->body->isActive())
        a->body->body->activate(true);
      // One pair per manifold unless a side is a compound of several colliders.
      if ((own0 || body0->solids.size() == 1) && (own1 || body1->solids.size() == 1)) break;
    }
  }
}

}  // namespace sw
