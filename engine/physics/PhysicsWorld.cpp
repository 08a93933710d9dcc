#include "engine/physics/PhysicsWorld.h"

#include "engine/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/VehicleDriver.h"
#include "engine/physics/VehicleSystems.h"
#include "host/Rendering.h"
#include "host/SceneObject.h"
#include "host/Script.h"
#include "host/Vehicle.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <map>

namespace sw {
namespace {

constexpr float kGravity = -9.81f;
// Rays longer than this are cut here: Bullet works in single precision.
constexpr float kMaxRayLength = 100000.0f;
// Contact points closer than this count as touching (a resting body sinks in a little).
constexpr float kTouchDistance = 0.005f;
// Bodies without a solid collider still need a shape; this one takes part in no pair.
constexpr float kPlaceholderRadius = 0.05f;

// A body's own settings are kept in Bullet; these two filter groups keep the bookkeeping apart.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kFixedGroup = btBroadphaseProxy::StaticFilter;

ColliderProxy* ProxyOf(const btCollisionObject* object) {
  return object ? static_cast<ColliderProxy*>(object->getUserPointer()) : nullptr;
}

// Tracked pairs of the contact world. Triggers hear every collider; two solids only when at
// least one belongs to a body; never two colliders of the same body or the same object.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const ColliderProxy* a = ProxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const ColliderProxy* b = ProxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (a->body && a->body == b->body) return false;
    const Collider* ca = a->collider.Get();
    const Collider* cb = b->collider.Get();
    if (!ca || !cb || &ca->Owner() == &cb->Owner()) return false;
    if (a->trigger || b->trigger) return true;
    return a->body || b->body;
  }
};

struct RayFilter final : btCollisionWorld::ClosestRayResultCallback {
  RayFilter(const btVector3& from, const btVector3& to, uint32_t mask)
      : ClosestRayResultCallback(from, to), layerMask(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderProxy* p = ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!p || p->trigger) return false;
    const Collider* c = p->collider.Get();
    if (!c) return false;
    const int layer = c->Owner().Layer();
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u);
  }
  uint32_t layerMask;
};

bool SamePose(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

// The pose of `object` relative to `ancestor`, in the ancestor's unscaled frame, built from the
// local transforms only so that an unchanged chain gives bit-identical results every step.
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
  RelativePose(*parent, ancestor, &p, &r);
  *position = p + r * (parent->LossyScale() * object.LocalPosition());
  *rotation = glm::normalize(r * object.LocalRotation());
}

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(Engine& e) : engine(e) {
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(&dynDispatcher, &dynBroadphase, &solver,
                                                         &config);
    dynamics->setGravity(btVector3(0, kGravity, 0));
    contactBroadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    contacts = std::make_unique<btCollisionWorld>(&contactDispatcher, &contactBroadphase, &config);
    contacts->setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    for (auto& j : joints) RemoveConstraint(*j);
    for (auto& c : colliders) Detach(*c);
    for (auto& b : bodies) {
      if (b->inWorld) dynamics->removeRigidBody(b->body.get());
      if (Rigidbody* rb = b->rigidbody.Get()) rb->proxy = nullptr;
    }
    for (auto& c : colliders)
      if (Collider* col = c->collider.Get()) col->proxy = nullptr;
    for (auto& j : joints)
      if (BallJoint* joint = j->joint.Get()) joint->proxy = nullptr;
  }

  // --- Discovery and removal ---------------------------------------------------------------

  void Discover() {
    engine.ForEachComponent(ComponentKind::Rigidbody, [&](Component& c) {
      auto& rb = static_cast<Rigidbody&>(c);
      if (rb.proxy) return;
      auto proxy = std::make_unique<BodyProxy>();
      proxy->order = nextOrder++;
      proxy->rigidbody = Ref<Rigidbody>(rb);
      proxy->compound = std::make_unique<btCompoundShape>();
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &placeholder);
      proxy->body = std::make_unique<btRigidBody>(info);
      proxy->body->setUserPointer(proxy.get());
      rb.proxy = proxy.get();
      bodies.push_back(std::move(proxy));
      bodiesSorted = false;
    });
    engine.ForEachComponent(ComponentKind::Collider, [&](Component& c) {
      auto& collider = static_cast<Collider&>(c);
      if (collider.proxy) return;
      auto proxy = std::make_unique<ColliderProxy>();
      proxy->order = nextOrder++;
      proxy->collider = Ref<Collider>(collider);
      proxy->kind = ShapeKindOf(collider);
      proxy->query = std::make_unique<btCollisionObject>();
      proxy->query->setUserPointer(proxy.get());
      proxy->query->setActivationState(DISABLE_DEACTIVATION);
      collider.proxy = proxy.get();
      colliders.push_back(std::move(proxy));
    });
    engine.ForEachComponent(ComponentKind::Joint, [&](Component& c) {
      auto* joint = dynamic_cast<BallJoint*>(&c);
      if (!joint || joint->proxy) return;
      auto proxy = std::make_unique<JointProxy>();
      proxy->order = nextOrder++;
      proxy->joint = Ref<BallJoint>(*joint);
      joint->proxy = proxy.get();
      joints.push_back(std::move(proxy));
    });
  }

  void RemoveConstraint(JointProxy& j) {
    if (!j.constraint) return;
    dynamics->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.bodyA = j.bodyB = nullptr;
  }

  // Takes a collider out of both worlds and out of its body's compound.
  void Detach(ColliderProxy& c) {
    if (c.inQuery) {
      contacts->removeCollisionObject(c.query.get());
      c.inQuery = false;
    }
    if (c.fixed) {
      dynamics->removeCollisionObject(c.fixed.get());
      c.fixed.reset();
    }
    if (c.body) {
      // Out of the compound at once: the shape may be freed before the compound is rebuilt.
      if (std::erase(c.body->solids, &c) && c.shape) {
        c.body->compound->removeChildShape(c.shape.get());
        c.body->shapeDirty = true;
      }
      c.body = nullptr;
    }
    if (c.live) tracker.Forget(c.order);
    c.live = false;
  }

  void RemoveFromWorld(BodyProxy& b) {
    for (auto& j : joints)
      if (j->bodyA == &b || j->bodyB == &b) RemoveConstraint(*j);
    if (b.inWorld) dynamics->removeRigidBody(b.body.get());
    b.inWorld = false;
    // Its colliders leave it one by one; start again from an empty compound.
    b.compound = std::make_unique<btCompoundShape>();
    b.body->setCollisionShape(&placeholder);
    b.shapeDirty = true;
  }

  void DropDead() {
    std::erase_if(joints, [&](const std::unique_ptr<JointProxy>& j) {
      if (j->joint) return false;
      RemoveConstraint(*j);
      return true;
    });
    std::erase_if(colliders, [&](const std::unique_ptr<ColliderProxy>& c) {
      if (c->collider) return false;
      Detach(*c);
      return true;
    });
    std::erase_if(bodies, [&](const std::unique_ptr<BodyProxy>& b) {
      if (b->rigidbody) return false;
      RemoveFromWorld(*b);
      for (auto& c : colliders)
        if (c->body == b.get()) Detach(*c);
      bodiesSorted = false;
      return true;
    });
  }

  // --- Sync ----------------------------------------------------------------------------------

  static BodyProxy* LiveBody(const SceneObject& object) {
    auto* rb = object.Get<Rigidbody>();
    auto* proxy = rb ? static_cast<BodyProxy*>(rb->proxy) : nullptr;
    return proxy && proxy->inWorld ? proxy : nullptr;
  }

  static BodyProxy* CarryingBody(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
      if (BodyProxy* b = LiveBody(*o)) return b;
    return nullptr;
  }

  void ApplySettings(BodyProxy& b, Rigidbody& rb) {
    const float mass = std::max(rb.mass, 0.0001f);
    const bool vehicle = rb.Owner().Get<VehicleController>() != nullptr;
    btRigidBody& body = *b.body;
    if (!b.configured || mass != b.mass || rb.isKinematic != b.kinematic || b.shapeDirty) {
      const bool was = b.inWorld;
      if (was) dynamics->removeRigidBody(&body);
      if (rb.isKinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
      } else {
        btVector3 inertia(0, 0, 0);
        if (b.compound->getNumChildShapes() > 0)
          b.compound->calculateLocalInertia(mass, inertia);
        else
          placeholder.calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(vehicle ? DISABLE_DEACTIVATION : ACTIVE_TAG);
      }
      body.updateInertiaTensor();
      if (was) AddToWorld(b);
      b.mass = mass;
      b.kinematic = rb.isKinematic;
    }
    if (!b.configured || rb.useGravity != b.gravity) {
      body.setFlags(rb.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                  : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, rb.useGravity ? kGravity : 0.0f, 0));
      b.gravity = rb.useGravity;
    }
    if (!b.configured || rb.constraints != b.constraints) {
      const int k = rb.constraints;
      body.setLinearFactor(btVector3((k & kFreezePositionX) ? 0 : 1, (k & kFreezePositionY) ? 0 : 1,
                                     (k & kFreezePositionZ) ? 0 : 1));
      body.setAngularFactor(btVector3((k & kFreezeRotationX) ? 0 : 1, (k & kFreezeRotationY) ? 0 : 1,
                                      (k & kFreezeRotationZ) ? 0 : 1));
      b.constraints = k;
      body.activate(true);
    }
    if (!b.configured || vehicle != b.vehicle) {
      // Vehicles roll on their own ground model; Bullet's friction would only fight it.
      body.setFriction(vehicle ? 0.0f : 0.5f);
      b.vehicle = vehicle;
    }
    b.configured = true;
  }

  void AddToWorld(BodyProxy& b) {
    const bool solid = b.compound->getNumChildShapes() > 0;
    b.body->setCollisionShape(solid ? static_cast<btCollisionShape*>(b.compound.get())
                                    : &placeholder);
    if (!solid)
      dynamics->addRigidBody(b.body.get(), 0, 0);
    else if (b.kinematic)
      dynamics->addRigidBody(b.body.get(), kFixedGroup, btBroadphaseProxy::AllFilter ^ kFixedGroup);
    else
      dynamics->addRigidBody(b.body.get(), kDynamicGroup, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
  }

  void Teleport(BodyProxy& b, const SceneObject& object) {
    const btTransform pose = ToBt(object.Position(), object.Rotation());
    b.body->setWorldTransform(pose);
    if (!b.kinematic) b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
    b.writtenPosition = object.Position();
    b.writtenRotation = object.Rotation();
  }

  void SyncBodies() {
    for (auto& bp : bodies) {
      BodyProxy& b = *bp;
      Rigidbody& rb = *b.rigidbody.Get();
      if (!rb.ActiveAndEnabled()) {
        if (b.inWorld) RemoveFromWorld(b);
        continue;
      }
      const SceneObject& object = rb.Owner();
      if (!b.inWorld) {
        ApplySettings(b, rb);
        Teleport(b, object);
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
        AddToWorld(b);
      } else {
        ApplySettings(b, rb);
        if (object.Position() != b.writtenPosition || object.Rotation() != b.writtenRotation)
          Teleport(b, object);
      }
      if (PhysicsAccess::VelocityDirty(rb)) {
        b.body->setLinearVelocity(ToBt(PhysicsAccess::Velocity(rb)));
        b.body->activate(true);
        PhysicsAccess::VelocityDirty(rb) = false;
      }
    }
  }

  void SyncColliders() {
    for (auto& cp : colliders) {
      ColliderProxy& c = *cp;
      Collider& collider = *c.collider.Get();
      const SceneObject& object = collider.Owner();
      const bool active = collider.ActiveAndEnabled();
      const ShapeKey key = active ? KeyOf(collider, c.kind, object.LossyScale()) : ShapeKey{};
      BodyProxy* body = active ? CarryingBody(object) : nullptr;
      const bool live = active && key.kind >= 0;
      if (live != c.live || key != c.key || collider.isTrigger != c.trigger || body != c.body) {
        Detach(c);
        if (!live) continue;
        if (key != c.key || !c.shape) {
          c.shape = MakeShape(key);
          c.key = key;
          c.query->setCollisionShape(c.shape.get());
        }
        c.trigger = collider.isTrigger;
        c.body = body;
        c.live = true;
        c.queryPose = WorldPose(c);
        c.query->setWorldTransform(c.queryPose);
        contacts->addCollisionObject(c.query.get());
        c.inQuery = true;
        c.wake = true;
        if (!c.trigger && body) {
          body->solids.push_back(&c);
          body->shapeDirty = true;
        } else if (!c.trigger) {
          c.fixed = std::make_unique<btCollisionObject>();
          c.fixed->setCollisionShape(c.shape.get());
          c.fixed->setUserPointer(nullptr);
          c.fixed->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
          c.fixed->setFriction(0.5f);
          c.fixedPose = c.queryPose;
          c.fixed->setWorldTransform(c.fixedPose);
          dynamics->addCollisionObject(c.fixed.get(), kFixedGroup,
                                       btBroadphaseProxy::AllFilter ^ kFixedGroup);
        }
      }
      if (c.fixed) {
        const btTransform pose = WorldPose(c);
        if (!SamePose(pose, c.fixedPose)) {
          c.fixedPose = pose;
          c.fixed->setWorldTransform(pose);
          dynamics->updateSingleAabb(c.fixed.get());
        }
      }
    }
  }

  // A solid collider's pose relative to its body: the compound child's pose.
  static btTransform ChildPose(const ColliderProxy& c) {
    const Collider& collider = *c.collider.Get();
    Vec3 p;
    Quat r;
    RelativePose(collider.Owner(), c.body->rigidbody->Owner(), &p, &r);
    return ToBt(p + r * c.key.center, r);
  }

  static btTransform WorldPose(const ColliderProxy& c) {
    const SceneObject& object = c.collider->Owner();
    const Quat r = object.Rotation();
    return ToBt(object.Position() + r * c.key.center, r);
  }

  void SyncCompounds() {
    for (auto& bp : bodies) {
      BodyProxy& b = *bp;
      if (!b.inWorld) continue;
      if (b.shapeDirty) {
        std::sort(b.solids.begin(), b.solids.end(),
                  [](const ColliderProxy* x, const ColliderProxy* y) { return x->order < y->order; });
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (ColliderProxy* c : b.solids) {
          c->childPose = ChildPose(*c);
          compound->addChildShape(c->childPose, c->shape.get());
        }
        dynamics->removeRigidBody(b.body.get());
        b.inWorld = false;
        b.compound = std::move(compound);
        ApplySettings(b, *b.rigidbody.Get());  // mass properties follow the new shape
        b.shapeDirty = false;
        AddToWorld(b);
        continue;
      }
      bool moved = false;
      for (size_t i = 0; i < b.solids.size(); ++i) {
        ColliderProxy& c = *b.solids[i];
        const btTransform pose = ChildPose(c);
        if (SamePose(pose, c.childPose)) continue;
        c.childPose = pose;
        b.compound->updateChildTransform(static_cast<int>(i), pose, false);
        moved = true;
      }
      if (moved) {
        b.compound->recalculateLocalAabb();
        dynamics->updateSingleAabb(b.body.get());
        b.body->activate(true);
      }
    }
  }

  void SyncJoints() {
    for (auto& jp : joints) {
      JointProxy& j = *jp;
      BallJoint& joint = *j.joint.Get();
      BodyProxy* a = joint.ActiveAndEnabled() ? LiveBody(joint.Owner()) : nullptr;
      BodyProxy* b = nullptr;
      bool usable = a != nullptr;
      if (joint.connectedBody.Get()) {
        Rigidbody* other = joint.connectedBody.Get();
        b = other->ActiveAndEnabled() ? static_cast<BodyProxy*>(other->proxy) : nullptr;
        if (!b || !b->inWorld || b == a) usable = false;
      }
      if (j.constraint && (!usable || j.bodyA != a || j.bodyB != b)) RemoveConstraint(j);
      if (j.constraint || !usable) continue;
      const SceneObject& owner = joint.Owner();
      const btVector3 pivotA = ToBt(owner.LossyScale() * joint.anchor);
      if (b) {
        const btVector3 world = a->body->getWorldTransform() * pivotA;
        const btVector3 pivotB = b->body->getWorldTransform().inverse() * world;
        j.constraint = std::make_unique<btPoint2PointConstraint>(*a->body, *b->body, pivotA, pivotB);
      } else {
        j.constraint = std::make_unique<btPoint2PointConstraint>(*a->body, pivotA);
      }
      dynamics->addConstraint(j.constraint.get(), true);
      j.bodyA = a;
      j.bodyB = b;
      a->body->activate(true);
      if (b) b->body->activate(true);
    }
  }

  void Sync() {
    Discover();
    DropDead();
    SyncBodies();
    SyncColliders();
    SyncCompounds();
    SyncJoints();
  }

  // --- Stepping ------------------------------------------------------------------------------

  void DriveAndDrag(float dt) {
    engine.ForEachComponent(ComponentKind::Vehicle, [&](Component& c) {
      auto& controller = static_cast<VehicleController&>(c);
      if (!controller.ActiveAndEnabled()) return;
      BodyProxy* b = LiveBody(controller.Owner());
      if (!b || b->kinematic) return;
      VehicleDriver::Step(controller, *b->body, VehicleDriver::ReadInput(controller), dt);
    });
    for (auto& bp : bodies) {
      BodyProxy& b = *bp;
      if (!b.inWorld || b.kinematic) continue;
      const Rigidbody& rb = *b.rigidbody.Get();
      btRigidBody& body = *b.body;
      const float linear = 1.0f / (1.0f + std::max(rb.drag, 0.0f) * dt);
      const float angular = 1.0f / (1.0f + std::max(rb.angularDrag, 0.0f) * dt);
      body.setLinearVelocity(body.getLinearVelocity() * linear * body.getLinearFactor());
      body.setAngularVelocity(body.getAngularVelocity() * angular * body.getAngularFactor());
    }
  }

  void SortBodies() {
    if (bodiesSorted) return;
    auto depth = [](const BodyProxy& b) {
      int d = 0;
      for (const SceneObject* o = b.rigidbody->Owner().Parent(); o; o = o->Parent()) ++d;
      return d;
    };
    writeOrder.clear();
    for (auto& b : bodies) writeOrder.push_back(b.get());
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [&](BodyProxy* x, BodyProxy* y) { return depth(*x) < depth(*y); });
    bodiesSorted = true;
  }

  // Bodies move their objects, outer bodies first so that inner ones land where they should.
  void WriteBack() {
    SortBodies();
    for (BodyProxy* b : writeOrder) {
      if (!b->inWorld || b->kinematic) continue;
      Rigidbody& rb = *b->rigidbody.Get();
      SceneObject& object = rb.Owner();
      const btTransform& t = b->body->getWorldTransform();
      object.SetPosition(ToVec(t.getOrigin()));
      object.SetRotation(ToQuat(t.getRotation()));
      b->writtenPosition = object.Position();
      b->writtenRotation = object.Rotation();
      PhysicsAccess::Velocity(rb) = ToVec(b->body->getLinearVelocity());
    }
  }

  // Brings the contact world to the poses of the scene. Objects that did not move sleep, so
  // pairs of two still objects keep their last contact without being tested again.
  void UpdateContactPoses() {
    for (auto& cp : colliders) {
      ColliderProxy& c = *cp;
      if (!c.inQuery) continue;
      const btTransform pose = WorldPose(c);
      const bool moved = !SamePose(pose, c.queryPose);
      if (moved) {
        c.queryPose = pose;
        c.query->setWorldTransform(pose);
        contacts->updateSingleAabb(c.query.get());
        c.wake = true;
        c.moved = true;
      }
      const bool awake = c.wake || (c.body && !c.body->kinematic && c.body->body->isActive());
      c.query->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
  }

  void CollectContacts() {
    contacts->performDiscreteCollisionDetection();
    for (auto& cp : colliders) cp->wake = false;
    tracker.BeginStep();
    btDispatcher& dispatcher = *contacts->getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const ColliderProxy* a = ProxyOf(m->getBody0());
      const ColliderProxy* b = ProxyOf(m->getBody1());
      if (!a || !b || (!a->body && !b->body && !a->moved && !b->moved)) continue;
      for (int k = 0; k < m->getNumContacts(); ++k)
        if (m->getContactPoint(k).getDistance() < kTouchDistance) {
          tracker.Touching(a->order, b->order);
          break;
        }
    }
    for (const auto& [x, y] : tracker.EndStep()) began.emplace_back(x, y);
  }

  void CollectParticleHits() {
    if (engine.ActiveScene().All(ComponentKind::Particle).empty() &&
        engine.KeptScene().All(ComponentKind::Particle).empty() && particleContacts.empty())
      return;
    std::map<std::pair<uint32_t, uint32_t>, Ref<SceneObject>> seen;
    engine.ForEachComponent(ComponentKind::Particle, [&](Component& c) {
      auto* effect = dynamic_cast<ParticleEffect*>(&c);
      if (!effect || !effect->collides || !effect->ActiveAndEnabled()) return;
      const SceneObject& object = effect->Owner();
      const Vec3 local = effect->direction;
      if (glm::length(local) < 1e-6f) return;
      const Vec3 direction = glm::normalize(object.Rotation() * local);
      const auto hit = RayHit(object.Position(), direction, effect->range, kDefaultRaycastLayers);
      const auto key = std::make_pair(effect->Slot(), effect->Generation());
      SceneObject* now = hit ? &hit->collider->Owner() : nullptr;
      auto previous = particleContacts.find(key);
      SceneObject* before = previous != particleContacts.end() ? previous->second.Get() : nullptr;
      if (now && now != before) particleHits.push_back({Ref<ParticleEffect>(*effect), Ref<SceneObject>(now)});
      seen[key] = Ref<SceneObject>(now);
    });
    particleContacts = std::move(seen);
  }

  std::optional<RaycastHit> RayHit(Vec3 origin, Vec3 direction, float maxDistance,
                                   uint32_t layerMask) {
    if (layerMask == 0 || !(maxDistance > 0) || glm::length(direction) < 1e-6f) return std::nullopt;
    direction = glm::normalize(direction);
    const float length = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * length);
    RayFilter callback(from, to, layerMask);
    contacts->rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    const ColliderProxy* p = ProxyOf(callback.m_collisionObject);
    if (!p || !p->collider) return std::nullopt;
    RaycastHit hit;
    hit.point = ToVec(callback.m_hitPointWorld);
    hit.normal = ToVec(callback.m_hitNormalWorld);
    hit.distance = callback.m_closestHitFraction * length;
    hit.collider = p->collider.Get();
    hit.object = p->body ? &p->body->rigidbody->Owner() : &hit.collider->Owner();
    return hit;
  }

  Engine& engine;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dynDispatcher{&config};
  btDbvtBroadphase dynBroadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  btCollisionDispatcher contactDispatcher{&config};
  btDbvtBroadphase contactBroadphase;
  PairFilter pairFilter;
  std::unique_ptr<btCollisionWorld> contacts;
  btSphereShape placeholder{kPlaceholderRadius};

  std::vector<std::unique_ptr<BodyProxy>> bodies;
  std::vector<std::unique_ptr<ColliderProxy>> colliders;
  std::vector<std::unique_ptr<JointProxy>> joints;
  std::vector<BodyProxy*> writeOrder;
  bool bodiesSorted = false;
  uint64_t nextOrder = 1;

  ContactTracker tracker;
  std::vector<std::pair<uint64_t, uint64_t>> began;
  struct ParticleHit {
    Ref<ParticleEffect> effect;
    Ref<SceneObject> other;
  };
  std::vector<ParticleHit> particleHits;
  std::map<std::pair<uint32_t, uint32_t>, Ref<SceneObject>> particleContacts;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : mEngine(engine), mImpl(std::make_unique<Impl>(engine)) {
  RegisterVehicleSystems(engine);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
  Impl& w = *mImpl;
  w.Sync();
  w.DriveAndDrag(dt);
  w.dynamics->stepSimulation(dt, 1, dt);
  w.WriteBack();
  w.UpdateContactPoses();
  w.CollectContacts();
  w.CollectParticleHits();
}

void PhysicsWorld::DeliverContacts() {
  Impl& w = *mImpl;
  if (w.began.empty() && w.particleHits.empty()) return;
  auto began = std::move(w.began);
  w.began.clear();
  auto hits = std::move(w.particleHits);
  w.particleHits.clear();

  // The colliders are kept in creation order, so an order is found by bisection.
  auto byOrder = [&w](uint64_t order) {
    auto it = std::lower_bound(w.colliders.begin(), w.colliders.end(), order,
                               [](const auto& c, uint64_t o) { return c->order < o; });
    return it != w.colliders.end() && (*it)->order == order ? (*it)->collider : Ref<Collider>();
  };

  // `self`'s side hears `other`: the scripts on self's object, and those on its body's object
  // when that is another object (a machine's root hears what its parts touch).
  auto tell = [&](const Ref<Collider>& self, const Ref<Collider>& other, bool trigger) {
    Collider* c = self.Get();
    if (!c || !other) return;
    auto* proxy = static_cast<ColliderProxy*>(c->proxy);
    Ref<SceneObject> own(c->Owner());
    Ref<SceneObject> carrier(proxy && proxy->body ? &proxy->body->rigidbody->Owner() : nullptr);
    auto hear = [&](const Ref<SceneObject>& target) {
      if (!target) return;
      mEngine.ForEachScript(*target, trigger ? "OnTriggerEnter" : "OnCollisionEnter",
                            [&](Script& s) {
                              Collider* o = other.Get();
                              if (!o) return;
                              if (trigger)
                                s.OnTriggerEnter(*o);
                              else
                                s.OnCollisionEnter(*o);
                            });
    };
    hear(own);
    if (carrier && carrier.Get() != own.Get()) hear(carrier);
  };

  for (const auto& [x, y] : began) {
    const Ref<Collider> a = byOrder(x);
    const Ref<Collider> b = byOrder(y);
    if (!a || !b) continue;
    const bool trigger = a->isTrigger || b->isTrigger;
    tell(a, b, trigger);
    tell(b, a, trigger);
  }
  for (auto& hit : hits) {
    ParticleEffect* effect = hit.effect.Get();
    if (!effect || !hit.other) continue;
    const Ref<SceneObject> other = hit.other;
    mEngine.ForEachScript(effect->Owner(), "OnParticleHit", [&](Script& s) {
      if (SceneObject* o = other.Get()) s.OnParticleHit(*o);
    });
  }
}

void PhysicsWorld::OnSceneUnloaded() {
  mImpl->DropDead();
  mImpl->began.clear();
  mImpl->particleHits.clear();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask) {
  // Objects added or moved since the last step are hit where they stand now.
  mImpl->Sync();
  mImpl->UpdateContactPoses();
  return mImpl->RayHit(origin, direction, maxDistance, layerMask);
}

PhysicsWorld::Stats PhysicsWorld::CurrentStats() const {
  Stats s;
  for (auto& b : mImpl->bodies) s.bodies += b->inWorld;
  for (auto& c : mImpl->colliders) s.colliders += c->inQuery;
  s.touchingPairs = static_cast<int>(mImpl->tracker.TouchingCount());
  return s;
}

}  // namespace sw
