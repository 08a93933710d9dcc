#include "engine/physics/PhysicsWorld.h"

#include "engine/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/ContactWorld.h"
#include "engine/physics/JointSync.h"
#include "engine/physics/ParticleHits.h"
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
#include <cmath>

namespace sw {
namespace {

constexpr float kGravity = -9.81f;
// Bodies without a solid collider still need a shape; this one takes part in no pair.
constexpr float kPlaceholderRadius = 0.05f;

// Dynamic bodies meet everything; kinematic bodies and fixed colliders do not meet each other
// (neither would give way).
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kFixedGroup = btBroadphaseProxy::StaticFilter;

// An authored rate, with anything negative or not a number read as 0.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(Engine& e) : engine(e) {
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(&dynDispatcher, &dynBroadphase, &solver,
                                                         &config);
    dynamics->setGravity(btVector3(0, kGravity, 0));
  }

  ~Impl() {
    for (auto& j : joints) RemoveConstraint(*dynamics, *j);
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

  // Takes a collider out of both worlds and out of its body's compound.
  void Detach(ColliderProxy& c) {
    contacts.Remove(c);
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
    c.live = false;
  }

  void RemoveFromWorld(BodyProxy& b) {
    for (auto& j : joints)
      if (j->bodyA == &b || j->bodyB == &b) RemoveConstraint(*dynamics, *j);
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
      RemoveConstraint(*dynamics, *j);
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

  void ApplySettings(BodyProxy& b, Rigidbody& rb) {
    const float mass = std::isfinite(rb.mass) ? std::max(rb.mass, 0.0001f) : 1.0f;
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
    if (!Finite(pose)) return;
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
        const Vec3 v = PhysicsAccess::Velocity(rb);
        if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) {
          b.body->setLinearVelocity(ToBt(v));
          b.body->activate(true);
        }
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
        contacts.Add(c);
        if (!c.trigger && body) {
          body->solids.push_back(&c);
          body->shapeDirty = true;
        } else if (!c.trigger) {
          c.fixed = std::make_unique<btCollisionObject>();
          c.fixed->setCollisionShape(c.shape.get());
          c.fixed->setUserPointer(nullptr);
          c.fixed->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
          c.fixed->setFriction(0.5f);
          c.fixedPose = SafePose(ContactWorld::WorldPose(c));
          c.fixed->setWorldTransform(c.fixedPose);
          dynamics->addCollisionObject(c.fixed.get(), kFixedGroup,
                                       btBroadphaseProxy::AllFilter ^ kFixedGroup);
        }
      }
      if (c.fixed) {
        const btTransform pose = ContactWorld::WorldPose(c);
        if (Finite(pose) && !SamePose(pose, c.fixedPose)) {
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

  void SyncCompounds() {
    for (auto& bp : bodies) {
      BodyProxy& b = *bp;
      if (!b.inWorld) continue;
      if (b.shapeDirty) {
        std::sort(b.solids.begin(), b.solids.end(),
                  [](const ColliderProxy* x, const ColliderProxy* y) { return x->order < y->order; });
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (ColliderProxy* c : b.solids) {
          c->childPose = SafePose(ChildPose(*c));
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
        if (!Finite(pose) || SamePose(pose, c.childPose)) continue;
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
    for (auto& j : joints) SyncJoint(*dynamics, *j);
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
      BodyProxy* b = LiveBodyOn(controller.Owner());
      if (!b || b->kinematic) return;
      VehicleDriver::Step(controller, *b->body, VehicleDriver::ReadInput(controller), dt);
    });
    for (auto& bp : bodies) {
      BodyProxy& b = *bp;
      if (!b.inWorld || b.kinematic) continue;
      const Rigidbody& rb = *b.rigidbody.Get();
      btRigidBody& body = *b.body;
      const float linear = 1.0f / (1.0f + NonNegative(rb.drag) * dt);
      const float angular = 1.0f / (1.0f + NonNegative(rb.angularDrag) * dt);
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
  }

  std::optional<RaycastHit> RayHit(Vec3 origin, Vec3 direction, float maxDistance,
                                   uint32_t layerMask) {
    const auto found = contacts.Raycast(origin, direction, maxDistance, layerMask);
    if (!found) return std::nullopt;
    RaycastHit hit;
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    hit.collider = found->collider->collider.Get();
    const BodyProxy* body = found->collider->body;
    hit.object = body ? &body->rigidbody->Owner() : &hit.collider->Owner();
    return hit;
  }

  Engine& engine;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dynDispatcher{&config};
  btDbvtBroadphase dynBroadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  ContactWorld contacts{config};
  btSphereShape placeholder{kPlaceholderRadius};

  std::vector<std::unique_ptr<BodyProxy>> bodies;
  std::vector<std::unique_ptr<ColliderProxy>> colliders;
  std::vector<std::unique_ptr<JointProxy>> joints;
  std::vector<BodyProxy*> writeOrder;
  bool bodiesSorted = false;
  uint64_t nextOrder = 1;

  std::vector<ContactTracker::Pair> began;
  ParticleHits particles;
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
  w.contacts.UpdatePoses(w.colliders);
  w.began = w.contacts.Collect(w.colliders);
  // The stream stops at solid colliders, and hits the object that carries the collider.
  w.particles.Collect(mEngine, [&w](Vec3 origin, Vec3 direction, float range) {
    auto hit = w.RayHit(origin, direction, range, kDefaultRaycastLayers);
    if (hit) hit->object = &hit->collider->Owner();
    return hit;
  });
}

void PhysicsWorld::DeliverContacts() {
  Impl& w = *mImpl;
  if (!w.began.empty()) {
    const auto began = std::move(w.began);
    w.began.clear();
    DeliverContactPairs(mEngine, began, w.colliders);
  }
  if (w.particles.Pending()) w.particles.Deliver(mEngine);
}

void PhysicsWorld::OnSceneUnloaded() {
  mImpl->DropDead();
  mImpl->began.clear();
  mImpl->particles.Clear();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask) {
  if (layerMask == 0 || !(maxDistance > 0)) return std::nullopt;  // nothing to sync for
  // Objects added or moved since the last step are hit where they stand now.
  mImpl->Sync();
  mImpl->contacts.UpdatePoses(mImpl->colliders);
  return mImpl->RayHit(origin, direction, maxDistance, layerMask);
}

PhysicsWorld::Stats PhysicsWorld::CurrentStats() const {
  Stats s;
  for (auto& b : mImpl->bodies) s.bodies += b->inWorld;
  for (auto& c : mImpl->colliders) s.colliders += c->inQuery;
  s.touchingPairs = static_cast<int>(mImpl->contacts.TouchingCount());
  return s;
}

}  // namespace sw
