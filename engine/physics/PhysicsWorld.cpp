#include "engine/physics/PhysicsWorld.h"

#include "engine/Engine.h"
#include "engine/physics/BodySync.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/ParticleHits.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/VehicleDriver.h"
#include "engine/physics/VehicleSystems.h"
#include "host/SceneObject.h"
#include "host/Vehicle.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sw {
namespace {

// Rays longer than this are cut here: Bullet works in single precision.
constexpr float kMaxRayLength = 100000.0f;

// An authored rate, with anything negative or not a number read as 0.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

bool OnLayers(const ColliderProxy& c, uint32_t mask) {
  if (!c.collider) return false;
  const int layer = c.owner->Layer();
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// The nearest solid collider on the layers of the mask. A body's compound is one object to
// Bullet; the child index of each hit names the collider, whose layer decides.
struct RayResult final : btCollisionWorld::ClosestRayResultCallback {
  RayResult(const btVector3& from, const btVector3& to, uint32_t mask)
      : ClosestRayResultCallback(from, to), layerMask(mask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (const BodyProxy* body = BodyOf(object)) return !body->solids.empty();
    const ColliderProxy* c = ColliderOf(object);
    return c && !c->trigger && OnLayers(*c, layerMask);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    const ColliderProxy* c = ColliderOf(result.m_collisionObject);
    if (const BodyProxy* body = BodyOf(result.m_collisionObject)) {
      c = SolidOf(*body, result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1);
    }
    if (!c || c->trigger || !OnLayers(*c, layerMask)) return m_closestHitFraction;  // through
    collider = c;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }

  uint32_t layerMask;
  const ColliderProxy* collider = nullptr;
};

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(Engine& e) : engine(e), sync(e, scene) {}
  ~Impl() { sync.Clear(); }

  void DriveAndDrag(float dt) {
    for (const auto& v : scene.driven) {
      BodyProxy* b = v.body;
      if (!b || !b->inWorld || b->kinematic) continue;
      VehicleDriver::Step(*v.controller, *b->body, VehicleDriver::ReadInput(*v.controller), dt);
    }
    for (auto& bp : scene.bodies) {
      BodyProxy& b = *bp;
      if (!b.inWorld || b.kinematic || !b.body->isActive()) continue;
      const Rigidbody& rb = *b.part;
      btRigidBody& body = *b.body;
      const float linear = 1.0f / (1.0f + NonNegative(rb.drag) * dt);
      const float angular = 1.0f / (1.0f + NonNegative(rb.angularDrag) * dt);
      body.setLinearVelocity(body.getLinearVelocity() * linear * body.getLinearFactor());
      body.setAngularVelocity(body.getAngularVelocity() * angular * body.getAngularFactor());
    }
  }

  // Bodies that moved put their objects there, outer bodies first so that inner ones land where
  // they should. A body that fell asleep is written once more, at rest.
  void WriteBack() {
    for (BodyProxy* b : scene.writeOrder) {
      if (!b->inWorld || b->kinematic) continue;
      const bool active = b->body->isActive();
      if (!active && !b->wasActive && !b->nested) continue;
      b->wasActive = active;
      Rigidbody& rb = *b->part;
      SceneObject& object = *b->owner;
      const btTransform& t = b->body->getWorldTransform();
      if (!Finite(t)) {  // the step blew up: back to the last good pose, at rest
        b->body->setWorldTransform(ToBt(b->writtenPosition, b->writtenRotation));
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        continue;
      }
      object.SetPosition(ToVec(t.getOrigin()));
      object.SetRotation(ToQuat(t.getRotation()));
      b->writtenPosition = object.Position();
      b->writtenRotation = object.Rotation();
      PhysicsAccess::Velocity(rb) = ToVec(b->body->getLinearVelocity());
    }
    // The poses just written are no script's moves.
    scene.clock = SceneObject::TransformClock();
    scene.boundsStale = true;
  }

  std::optional<RaycastHit> RayHit(Vec3 origin, Vec3 direction, float maxDistance,
                                   uint32_t layerMask) {
    if (!scene.bullet || layerMask == 0 || !(maxDistance > 0) || glm::length(direction) < 1e-6f)
      return std::nullopt;
    btDiscreteDynamicsWorld& world = scene.bullet->world;
    if (scene.boundsStale) {  // the boxes of what moved in the last step
      world.updateAabbs();
      scene.boundsStale = false;
    }
    direction = glm::normalize(direction);
    const float length = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * length);
    RayResult result(from, to, layerMask);
    world.rayTest(from, to, result);
    if (!result.hasHit() || !result.collider || !result.collider->collider) return std::nullopt;
    const ColliderProxy& c = *result.collider;
    RaycastHit hit;
    hit.point = ToVec(result.m_hitPointWorld);
    hit.normal = ToVec(result.m_hitNormalWorld);
    hit.distance = result.m_closestHitFraction * length;
    hit.collider = c.collider.Get();
    hit.object = c.body ? c.body->owner : c.owner;
    return hit;
  }

  // Inside the step, once Bullet has found its contacts and before it solves them: the pairs
  // that began are delivered, and what their scripts changed (a load tied to the hook, a zone
  // switched off, a body moved) is brought into the world before the solver runs.
  void AfterCollisions() {
    scene.boundsStale = false;
    ScanManifolds(scene.bullet->dispatcher, scene.tracker);
    scene.tracker.EndStep(began);
    sync.SleepWoken();
    if (began.empty()) return;
    delivering.swap(began);
    DeliverContactPairs(engine, delivering, scene.colliders);
    delivering.clear();
    sync.Sync();
  }

  // Once a run: content that overlaps more colliders at once than the pair cap lets meet.
  void ReportRefusedPairs() {
    PairFilter& filter = scene.bullet->filter;
    if (!filter.refused) return;
    filter.refused = false;
    const ContentError error("more than " + std::to_string(PairFilter::kMaxPairs) +
                             " collider pairs overlap at once; the pairs beyond them do not "
                             "collide");
    engine.ReportCallbackError(nullptr, "physics step", &error);
  }

  Engine& engine;
  PhysicsScene scene;
  BodySync sync;
  std::vector<ContactTracker::Pair> began, delivering;
  ParticleHits particles;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : mEngine(engine), mImpl(std::make_unique<Impl>(engine)) {
  RegisterVehicleSystems(engine);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
  Impl& w = *mImpl;
  w.sync.Sync();
  if (!w.scene.bullet) return;
  w.DriveAndDrag(dt);
  SteppedWorld& world = w.scene.bullet->world;
  world.afterCollisions = [&w] { w.AfterCollisions(); };
  world.stepSimulation(dt, 1, dt);
  world.afterCollisions = nullptr;
  w.ReportRefusedPairs();
  w.WriteBack();
  // The stream stops at solid colliders, and hits the object that carries the collider.
  w.particles.Collect(mEngine, [&w](Vec3 origin, Vec3 direction, float range) {
    auto hit = w.RayHit(origin, direction, range, kDefaultRaycastLayers);
    if (hit) hit->object = &hit->collider->Owner();
    return hit;
  });
}

void PhysicsWorld::DeliverContacts() {
  Impl& w = *mImpl;
  if (w.particles.Pending()) w.particles.Deliver(mEngine);
}

void PhysicsWorld::OnSceneUnloaded() {
  Impl& w = *mImpl;
  w.sync.DropDead();
  w.began.clear();
  w.particles.Clear();
  // A world left empty is made again for the next scene, with pools sized for it.
  if (w.scene.bodies.empty() && w.scene.colliders.empty() && w.scene.joints.empty()) {
    w.scene.tracker.Clear();
    w.scene.woken.clear();
    w.scene.bullet.reset();
  }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask) {
  if (layerMask == 0 || !(maxDistance > 0)) return std::nullopt;  // nothing to sync for
  // Objects added or moved since the last step are hit where they stand now.
  mImpl->sync.Sync();
  return mImpl->RayHit(origin, direction, maxDistance, layerMask);
}

PhysicsWorld::Stats PhysicsWorld::CurrentStats() const {
  Stats s;
  for (auto& b : mImpl->scene.bodies) s.bodies += b->inWorld;
  for (auto& c : mImpl->scene.colliders) s.colliders += c->live;
  s.touchingPairs = static_cast<int>(mImpl->scene.tracker.TouchingCount());
  if (const auto& bullet = mImpl->scene.bullet) {
    s.nearPairs = bullet->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    s.manifolds = bullet->dispatcher.getNumManifolds();
  }
  return s;
}

}  // namespace sw
