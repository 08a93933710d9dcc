/*
 * Keeps a Bullet collision world without dynamics, in which each object stands for one collider,
 * and answers which pairs touch and what a ray hits. UpdatePoses copies scene poses in and marks
 * what is awake; Collect then runs detection, uses up those marks and feeds the touching pairs to
 * the tracker. Both the pair filter and the ray filter find their collider through the object's
 * user pointer.
 */
#include "engine/physics/ContactWorld.h"

#include "engine/physics/BulletMath.h"
#include "host/SceneObject.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace sw {
namespace {

// Contact points closer than this count as touching (a resting body sinks in a little).
constexpr float kTouchDistance = 0.005f;
// Rays longer than this are cut here: Bullet works in single precision.
constexpr float kMaxRayLength = 100000.0f;

const ColliderProxy* ProxyOf(const btCollisionObject* object) {
  return object ? static_cast<const ColliderProxy*>(object->getUserPointer()) : nullptr;
}
const ColliderProxy* ProxyOf(const btBroadphaseProxy* proxy) {
  return ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

struct RayFilter final : btCollisionWorld::ClosestRayResultCallback {
  RayFilter(const btVector3& from, const btVector3& to, uint32_t mask)
      : ClosestRayResultCallback(from, to), layerMask(mask) {}
  // Triggers and destroyed colliders let the ray through. The layer is checked against 0 to 31
  // before the shift, which would be undefined outside that range; a mask of 5 accepts layers 0
  // and 2.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderProxy* p = ProxyOf(proxy);
    if (!p || p->trigger) return false;
    const Collider* c = p->collider.Get();
    if (!c) return false;
    const int layer = c->Owner().Layer();
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u);
  }
  uint32_t layerMask;
};

}  // namespace

bool ContactWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                       btBroadphaseProxy* p1) const {
  const ColliderProxy* a = ProxyOf(p0);
  const ColliderProxy* b = ProxyOf(p1);
  if (!a || !b) return false;
  if (a->body && a->body == b->body) return false;
  const Collider* ca = a->collider.Get();
  const Collider* cb = b->collider.Get();
  if (!ca || !cb || &ca->Owner() == &cb->Owner()) return false;
  // A trigger pairs even with scenery, but two solids need a body on at least one side.
  if (a->trigger || b->trigger) return true;
  return a->body || b->body;
}

ContactWorld::ContactWorld(btCollisionConfiguration& config) : mDispatcher(&config) {
  mBroadphase.getOverlappingPairCache()->setOverlapFilterCallback(&mFilter);
  mWorld = std::make_unique<btCollisionWorld>(&mDispatcher, &mBroadphase, &config);
  // Bullet would otherwise recompute the bounds of sleeping objects too on every pass. UpdatePoses
  // refreshes the bounds of what moved instead.
  mWorld->setForceUpdateAllAabbs(false);
}

ContactWorld::~ContactWorld() = default;

// The key's centre is already scaled, so it is only rotated here. A key centre of (2, 0, 0) on an
// object at (5, 0, 0) turned 90 degrees about Y gives (5, 0, -2). The collider must still exist.
btTransform ContactWorld::WorldPose(const ColliderProxy& c) {
  const SceneObject& object = c.collider->Owner();
  const Quat r = object.Rotation();
  return ToBt(object.Position() + r * c.key.center, r);
}

void ContactWorld::Add(ColliderProxy& c) {
  c.queryPose = SafePose(WorldPose(c));
  c.query->setWorldTransform(c.queryPose);
  mWorld->addCollisionObject(c.query.get());
  c.inQuery = true;
  // Makes the next pass test the new object even against sleeping neighbours.
  c.wake = true;
}

void ContactWorld::Remove(ColliderProxy& c) {
  if (!c.inQuery) return;
  mWorld->removeCollisionObject(c.query.get());
  c.inQuery = false;
  // A collider that is added again while still overlapping then counts as a new start.
  mTracker.Forget(c.order);
}

void ContactWorld::UpdatePoses(const std::vector<std::unique_ptr<ColliderProxy>>& colliders) {
  for (const auto& cp : colliders) {
    ColliderProxy& c = *cp;
    if (!c.inQuery) continue;
    const btTransform pose = WorldPose(c);
    // A pose that is not finite is skipped, so the object stays where it last stood.
    if (Finite(pose) && !SamePose(pose, c.queryPose)) {
      c.queryPose = pose;
      c.query->setWorldTransform(pose);
      mWorld->updateSingleAabb(c.query.get());
      c.wake = true;
      c.moved = true;
    }
    // Bullet skips the narrow phase for a pair when both sides sleep. A kinematic body's collider
    // counts as awake only through its wake mark, that is, after being added or moved.
    const bool awake = c.wake || (c.body && !c.body->kinematic && c.body->body->isActive());
    c.query->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
  }
}

std::vector<ContactTracker::Pair> ContactWorld::Collect(
    const std::vector<std::unique_ptr<ColliderProxy>>& colliders) {
  mWorld->performDiscreteCollisionDetection();
  // Cleared only after detection, so one move keeps a collider awake for one pass.
  for (const auto& c : colliders) c->wake = false;
  mTracker.BeginStep();
  btDispatcher& dispatcher = *mWorld->getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const ColliderProxy* a = ProxyOf(m->getBody0());
    const ColliderProxy* b = ProxyOf(m->getBody1());
    // Two pieces of scenery that never moved are no visitors of each other.
    if (!a || !b || (!a->body && !b->body && !a->moved && !b->moved)) continue;
    for (int k = 0; k < m->getNumContacts(); ++k)
      if (m->getContactPoint(k).getDistance() < kTouchDistance) {
        // One close point is enough for the pair, and a penetrating point has a negative distance,
        // so it counts too.
        mTracker.Touching(a->order, b->order);
        break;
      }
  }
  return mTracker.EndStep();
}

std::optional<ContactWorld::Hit> ContactWorld::Raycast(Vec3 origin, Vec3 direction,
                                                       float maxDistance, uint32_t layerMask) {
  // The negated comparison also turns away a NaN distance, and a direction near zero could not be
  // normalized.
  if (layerMask == 0 || !(maxDistance > 0) || glm::length(direction) < 1e-6f) return std::nullopt;
  direction = glm::normalize(direction);
  const float length = std::min(maxDistance, kMaxRayLength);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction * length);
  RayFilter callback(from, to, layerMask);
  mWorld->rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  const ColliderProxy* p = ProxyOf(callback.m_collisionObject);
  if (!p || !p->collider) return std::nullopt;
  Hit hit;
  hit.collider = p;
  hit.point = ToVec(callback.m_hitPointWorld);
  hit.normal = ToVec(callback.m_hitNormalWorld);
  // The fraction is of the ray as cut, not of the distance asked for: an infinite request that
  // hits at fraction 0.001 gives 100.
  hit.distance = callback.m_closestHitFraction * length;
  return hit;
}

}  // namespace sw
