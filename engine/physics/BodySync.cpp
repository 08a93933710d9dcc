#include "engine/physics/BodySync.h"

#include "engine/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointSync.h"
#include "engine/physics/PhysicsAccess.h"
#include "host/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace sw {
namespace {

constexpr float kGravity = -9.81f;
// Every object of the world meets every other as far as Bullet's bits go: PairFilter decides.
constexpr int kAllBits = btBroadphaseProxy::AllFilter;

// A collider's world pose: its object's, moved by the scaled centre.
btTransform WorldPose(const ColliderProxy& c) {
  const Quat r = c.owner->Rotation();
  return ToBt(c.owner->Position() + r * c.key.center, r);
}

// A carried collider's pose relative to its body.
btTransform ChildPose(const ColliderProxy& c) {
  Vec3 p;
  Quat r;
  RelativePose(*c.owner, *c.body->owner, &p, &r);
  return ToBt(p + r * c.key.center, r);
}

// Exact pose equality: the same local transforms give bit-identical poses every step.
bool SamePose(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

bool IsIdentity(const btTransform& t) {
  return t.getOrigin() == btVector3(0, 0, 0) && t.getRotation() == btQuaternion::getIdentity();
}

template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
  if (auto it = std::find(v.begin(), v.end(), value); it != v.end()) v.erase(it);
}

}  // namespace

BulletWorld::BulletWorld(int poolSize)
    : config([poolSize] {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = poolSize;
        info.m_defaultMaxCollisionAlgorithmPoolSize = poolSize;
        return info;
      }()),
      dispatcher(&config),
      world(&dispatcher, &broadphase, &solver, &config) {
  filter.cache = broadphase.getOverlappingPairCache();
  filter.cache->setOverlapFilterCallback(&filter);
  world.setGravity(btVector3(0, kGravity, 0));
  // Only what is awake moves; static objects get a new box when a script moves them.
  world.setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

// --- Discovery and removal -------------------------------------------------------------------

void BodySync::Discover() {
  PhysicsScene& s = mScene;
  mEngine.ForEachComponent(ComponentKind::Rigidbody, [&](Component& c) {
    auto& rb = static_cast<Rigidbody&>(c);
    if (rb.proxy) return;
    auto proxy = std::make_unique<BodyProxy>();
    proxy->order = s.nextOrder++;
    proxy->rigidbody = Ref<Rigidbody>(rb);
    proxy->part = &rb;
    proxy->owner = &rb.Owner();
    proxy->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &s.placeholder);
    proxy->body = std::make_unique<btRigidBody>(info);
    proxy->body->setUserPointer(proxy.get());
    rb.proxy = proxy.get();
    s.bodies.push_back(std::move(proxy));
    s.hierarchyDirty = true;
  });
  mEngine.ForEachComponent(ComponentKind::Collider, [&](Component& c) {
    auto& collider = static_cast<Collider&>(c);
    if (collider.proxy) return;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->order = s.nextOrder++;
    proxy->collider = Ref<Collider>(collider);
    proxy->part = &collider;
    proxy->owner = &collider.Owner();
    proxy->kind = ShapeKindOf(collider);
    collider.proxy = proxy.get();
    s.colliders.push_back(std::move(proxy));
    s.carriersDirty = true;
  });
  size_t vehicles = 0;
  mEngine.ForEachComponent(ComponentKind::Joint, [&](Component& c) {
    auto& joint = static_cast<BallJoint&>(c);  // the only part of this kind
    if (joint.proxy) return;
    auto proxy = std::make_unique<JointProxy>();
    proxy->order = s.nextOrder++;
    proxy->joint = Ref<BallJoint>(joint);
    joint.proxy = proxy.get();
    s.joints.push_back(std::move(proxy));
    s.hierarchyDirty = true;
  });
  mEngine.ForEachComponent(ComponentKind::Vehicle, [&](Component&) { ++vehicles; });
  if (vehicles != s.vehicles.size()) s.hierarchyDirty = true;
  for (const auto& v : s.vehicles)
    if (!v.controller) s.hierarchyDirty = true;
}

void BodySync::EnsureWorld() {
  if (mScene.bullet || (mScene.bodies.empty() && mScene.colliders.empty())) return;
  // About two pairs per part in play: a collider on the ground and in a zone, a body's compound
  // and its child. The parts on switched-off objects (the other levels of a scene that holds
  // them all) pair with nothing, and every pool entry is memory touched when the world is made.
  // Bullet takes from the heap beyond this.
  int parts = 0;
  for (const auto& b : mScene.bodies) parts += b->part->ActiveAndEnabled();
  for (const auto& c : mScene.colliders) parts += c->part->ActiveAndEnabled();
  mScene.bullet = std::make_unique<BulletWorld>(std::clamp(2 * parts + 64, 128, 4096));
}

void BodySync::Wake(ColliderProxy& c) {
  if (!c.awake) mScene.woken.push_back(&c);
  c.awake = true;
  c.object->forceActivationState(ACTIVE_TAG);
}

void BodySync::SleepWoken() {
  for (ColliderProxy* c : mScene.woken) {
    c->awake = false;
    if (c->object) c->object->forceActivationState(ISLAND_SLEEPING);
  }
  mScene.woken.clear();
}

// Takes a collider out of the world, or out of its body's compound, and forgets its contacts.
void BodySync::Detach(ColliderProxy& c) {
  mScene.tracker.Forget(c.order);
  if (c.inWorld) {
    World().removeCollisionObject(c.object.get());
    c.inWorld = false;
  }
  if (c.awake) {
    EraseValue(mScene.woken, &c);
    c.awake = false;
  }
  if (BodyProxy* body = c.body) {
    if (c.trigger) {
      EraseValue(body->triggers, &c);
    } else if (auto it = std::find(body->solids.begin(), body->solids.end(), &c);
               it != body->solids.end()) {
      // Out of the compound at once: the shape may be freed before the compound is rebuilt. A
      // body that has the shape itself keeps it until then.
      body->solids.erase(it);
      if (body->direct) {
        mScene.retired.push_back(std::move(c.shape));
        body->direct = false;
      } else if (c.shape) {
        body->compound->removeChildShape(c.shape.get());
      }
      body->shapeDirty = true;
    }
    c.body = nullptr;
  }
  c.live = false;
}

void BodySync::Attach(ColliderProxy& c, BodyProxy* body) {
  c.body = body;
  c.live = true;
  if (!c.trigger && body) {  // a child of the body's compound
    body->solids.push_back(&c);
    body->shapeDirty = true;
    return;
  }
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserPointer(&c);
    c.object->setFriction(0.5f);
  }
  c.object->setCollisionShape(c.shape.get());
  c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  if (body) {
    body->triggers.push_back(&c);
    c.pose = SafePose(ChildPose(c));
    c.object->setWorldTransform(body->body->getWorldTransform() * c.pose);
  } else {
    c.pose = SafePose(WorldPose(c));
    c.object->setWorldTransform(c.pose);
  }
  World().addCollisionObject(c.object.get(), kAllBits, kAllBits);
  c.inWorld = true;
  c.awake = false;
  Wake(c);  // a newcomer's pairs are found in the coming step
}

void BodySync::RemoveFromWorld(BodyProxy& b) {
  for (auto& j : mScene.joints) {
    if (j->bodyA == &b || j->bodyB == &b) RemoveConstraint(World(), *j);
    if (j->own == &b) mScene.hierarchyDirty = true;
  }
  if (b.inWorld) World().removeRigidBody(b.body.get());
  b.inWorld = false;
  b.wasActive = false;
  // Its colliders leave it one by one; start again from an empty compound.
  b.compound = std::make_unique<btCompoundShape>();
  b.direct = false;
  b.body->setCollisionShape(&mScene.placeholder);
  b.shapeDirty = true;
  mScene.carriersDirty = true;
}

void BodySync::DropDead() {
  PhysicsScene& s = mScene;
  if (!s.bullet) return;
  std::erase_if(s.joints, [&](const std::unique_ptr<JointProxy>& j) {
    if (j->joint) return false;
    RemoveConstraint(World(), *j);
    return true;
  });
  mInPlayStale = true;  // it may point at proxies about to go
  std::erase_if(s.colliders, [&](const std::unique_ptr<ColliderProxy>& c) {
    if (c->collider) return false;
    Detach(*c);
    return true;
  });
  std::erase_if(s.bodies, [&](const std::unique_ptr<BodyProxy>& b) {
    if (b->rigidbody) return false;
    RemoveFromWorld(*b);
    for (auto& c : s.colliders) {
      if (c->body == b.get()) Detach(*c);
      if (c->carrier == b.get()) c->carrier = nullptr;
    }
    for (auto& j : s.joints)
      if (j->own == b.get()) j->own = nullptr;
    s.hierarchyDirty = true;
    return true;
  });
}

void BodySync::Clear() {
  PhysicsScene& s = mScene;
  if (s.bullet) {
    for (auto& j : s.joints) RemoveConstraint(World(), *j);
    for (auto& c : s.colliders) Detach(*c);
    for (auto& b : s.bodies)
      if (b->inWorld) World().removeRigidBody(b->body.get());
  }
  for (auto& b : s.bodies)
    if (Rigidbody* rb = b->rigidbody.Get()) rb->proxy = nullptr;
  for (auto& c : s.colliders)
    if (Collider* col = c->collider.Get()) col->proxy = nullptr;
  for (auto& j : s.joints)
    if (BallJoint* joint = j->joint.Get()) joint->proxy = nullptr;
}

// --- Cached relations --------------------------------------------------------------------------

void BodySync::RefreshHierarchy() {
  PhysicsScene& s = mScene;
  mBodyOf.clear();
  for (auto& b : s.bodies) mBodyOf[b->owner] = b.get();
  for (auto& b : s.bodies) {
    b->vehicle = b->owner->Get<VehicleController>() != nullptr;
    b->depth = 0;
    b->nested = false;
    for (const SceneObject* o = b->owner->Parent(); o; o = o->Parent()) {
      ++b->depth;
      b->nested = b->nested || mBodyOf.count(o) > 0;
    }
  }
  s.writeOrder.clear();
  for (auto& b : s.bodies) s.writeOrder.push_back(b.get());
  std::stable_sort(s.writeOrder.begin(), s.writeOrder.end(),
                   [](const BodyProxy* x, const BodyProxy* y) { return x->depth < y->depth; });
  s.vehicles.clear();
  mEngine.ForEachComponent(ComponentKind::Vehicle, [&](Component& c) {
    auto it = mBodyOf.find(&c.Owner());
    s.vehicles.push_back({Ref<VehicleController>(static_cast<VehicleController&>(c)),
                          it == mBodyOf.end() ? nullptr : it->second});
  });
  for (auto& j : s.joints) {
    auto it = mBodyOf.find(&j->joint->Owner());
    j->own = it == mBodyOf.end() ? nullptr : it->second;
  }
  s.reparents = SceneObject::ReparentCount();
  s.hierarchyDirty = false;
  s.carriersDirty = true;
}

// Only a change of structure switches a controller on or off or destroys it.
void BodySync::ListDriven() {
  mScene.driven.clear();
  for (const auto& v : mScene.vehicles) {
    VehicleController* controller = v.controller.Get();
    if (!controller) mScene.hierarchyDirty = true;
    if (controller && controller->ActiveAndEnabled()) mScene.driven.push_back({controller, v.body});
  }
}

// The body that carries each collider: its object's own, else the nearest ancestor's, in the
// world.
void BodySync::RefreshCarriers() {
  for (auto& c : mScene.colliders) {
    c->carrier = nullptr;
    for (const SceneObject* o = c->owner; o && !c->carrier; o = o->Parent())
      if (auto it = mBodyOf.find(o); it != mBodyOf.end() && it->second->inWorld)
        c->carrier = it->second;
  }
  mScene.carriersDirty = false;
}

// --- Bodies ------------------------------------------------------------------------------------

void BodySync::ApplySettings(BodyProxy& b, Rigidbody& rb) {
  const float mass = std::isfinite(rb.mass) ? std::max(rb.mass, 0.0001f) : 1.0f;
  btRigidBody& body = *b.body;
  if (!b.configured || mass != b.mass || rb.isKinematic != b.kinematic || b.shapeDirty ||
      b.vehicle != b.frictionless) {
    const bool was = b.inWorld;
    if (was) World().removeRigidBody(&body);
    if (rb.isKinematic) {
      body.setMassProps(0.0f, btVector3(0, 0, 0));
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setActivationState(DISABLE_DEACTIVATION);
    } else {
      btVector3 inertia(0, 0, 0);
      if (b.direct)
        b.solids.front()->shape->calculateLocalInertia(mass, inertia);
      else if (b.compound->getNumChildShapes() > 0)
        b.compound->calculateLocalInertia(mass, inertia);
      else
        mScene.placeholder.calculateLocalInertia(mass, inertia);
      body.setMassProps(mass, inertia);
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      body.forceActivationState(b.vehicle ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    // Vehicles roll on their own ground model; Bullet's friction would only fight it.
    body.setFriction(b.vehicle ? 0.0f : 0.5f);
    b.frictionless = b.vehicle;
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
    // A frozen axis stops at once, even when the freeze comes between finding and solving the
    // contacts of a step.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    b.constraints = k;
    body.activate(true);
  }
  b.configured = true;
}

void BodySync::AddToWorld(BodyProxy& b) {
  btCollisionShape* shape = &mScene.placeholder;
  if (b.direct)
    shape = b.solids.front()->shape.get();
  else if (b.compound->getNumChildShapes() > 0)
    shape = b.compound.get();
  b.body->setCollisionShape(shape);
  World().addRigidBody(b.body.get(), kAllBits, kAllBits);
  b.inWorld = true;
}

// A script put the body's object somewhere: the body goes there (velocity kept), and so wakes
// up, with what touches it and what is tied to it.
void BodySync::Teleport(BodyProxy& b) {
  const btTransform pose = ToBt(b.owner->Position(), b.owner->Rotation());
  if (!Finite(pose)) return;
  b.body->setWorldTransform(pose);
  if (!b.kinematic) b.body->setInterpolationWorldTransform(pose);
  b.body->activate(true);
  for (BodyProxy* other : b.joined) other->body->activate(true);
  if (b.inWorld) World().updateSingleAabb(b.body.get());
  b.writtenPosition = b.owner->Position();
  b.writtenRotation = b.owner->Rotation();
  b.moved = true;
}

void BodySync::SyncBodies(bool structure) {
  const uint64_t since = mScene.clock;
  for (auto& bp : mScene.bodies) {
    BodyProxy& b = *bp;
    Rigidbody& rb = *b.part;
    b.moved = false;
    if (structure) b.active = rb.ActiveAndEnabled();
    if (!b.active) {
      if (b.inWorld) RemoveFromWorld(b);
      continue;
    }
    if (!b.inWorld) {
      ApplySettings(b, rb);
      Teleport(b);
      b.body->setLinearVelocity(btVector3(0, 0, 0));
      b.body->setAngularVelocity(btVector3(0, 0, 0));
      AddToWorld(b);
      mScene.carriersDirty = true;
    } else {
      ApplySettings(b, rb);
      if (ChainChanged(*b.owner, nullptr, since) &&
          (b.owner->Position() != b.writtenPosition || b.owner->Rotation() != b.writtenRotation))
        Teleport(b);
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

// --- Colliders ---------------------------------------------------------------------------------

// Only a change of structure switches a collider on or off, so between two such changes the
// colliders that are off are not looked at: they are out of the world and stay out.
void BodySync::SyncColliders(bool structure) {
  const uint64_t since = mScene.clock;
  if (!structure && !mInPlayStale) {
    for (ColliderProxy* c : mInPlay) SyncCollider(*c, since);
    return;
  }
  mInPlay.clear();
  for (auto& cp : mScene.colliders) {
    ColliderProxy& c = *cp;
    c.active = c.part->ActiveAndEnabled();
    SyncCollider(c, since);
    if (c.active) mInPlay.push_back(&c);
  }
  mInPlayStale = false;
}

void BodySync::SyncCollider(ColliderProxy& c, uint64_t since) {
  Collider& collider = *c.part;
  const bool active = c.active;
  ShapeKey key;
  if (active) {
    const bool rescaled = !c.live || ChainChanged(*c.owner, nullptr, since, true);
    if (rescaled) c.scale = c.owner->LossyScale();
    const ShapeInputs inputs = InputsOf(collider, c.kind);
    key = rescaled || inputs != c.inputs ? KeyOf(collider, c.kind, c.scale) : c.key;
    c.inputs = inputs;
  }
  BodyProxy* body = active ? c.carrier : nullptr;
  const bool live = active && key.kind >= 0;
  if (!live && !c.live) return;  // out of the world already: nothing to take out
  if (live != c.live || key != c.key || collider.isTrigger != c.trigger || body != c.body) {
    Detach(c);
    if (!live) return;
    if (key != c.key || !c.shape) {
      c.shape = MakeShape(key);
      c.key = key;
    }
    c.trigger = collider.isTrigger;
    Attach(c, body);
    return;
  }
  if (c.body) {  // carried: only a move below the body changes its place on it
    if (!ChainChanged(*c.owner, c.body->owner, since)) return;
    const btTransform pose = ChildPose(c);
    if (!Finite(pose) || SamePose(pose, c.pose)) return;
    c.pose = pose;
    if (!c.trigger) c.body->childMoved = true;
    return;
  }
  if (!ChainChanged(*c.owner, nullptr, since)) return;
  const btTransform pose = WorldPose(c);
  if (!Finite(pose) || SamePose(pose, c.pose)) return;
  c.pose = pose;
  c.object->setWorldTransform(pose);
  World().updateSingleAabb(c.object.get());
  c.moved = true;
  Wake(c);
}

void BodySync::SyncCompounds() {
  for (auto& bp : mScene.bodies) {
    BodyProxy& b = *bp;
    if (!b.inWorld) continue;
    if (b.childMoved && b.direct) b.shapeDirty = true;  // off the body's origin: a compound
    if (b.shapeDirty) {
      std::sort(b.solids.begin(), b.solids.end(),
                [](const ColliderProxy* x, const ColliderProxy* y) { return x->order < y->order; });
      for (ColliderProxy* c : b.solids) c->pose = SafePose(ChildPose(*c));
      const bool direct = b.solids.size() == 1 && IsIdentity(b.solids.front()->pose);
      auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
      if (!direct)
        for (ColliderProxy* c : b.solids) compound->addChildShape(c->pose, c->shape.get());
      World().removeRigidBody(b.body.get());
      b.inWorld = false;
      b.compound = std::move(compound);
      b.direct = direct;
      ApplySettings(b, *b.part);  // mass properties follow the new shape
      b.shapeDirty = false;
      b.childMoved = false;
      AddToWorld(b);
      continue;
    }
    if (!b.childMoved) continue;
    for (size_t i = 0; i < b.solids.size(); ++i)
      b.compound->updateChildTransform(static_cast<int>(i), b.solids[i]->pose, false);
    b.compound->recalculateLocalAabb();
    World().updateSingleAabb(b.body.get());
    b.body->activate(true);
    b.childMoved = false;
  }
}

void BodySync::FollowBodies() {
  for (auto& bp : mScene.bodies) {
    BodyProxy& b = *bp;
    if (!b.inWorld || b.triggers.empty()) continue;
    const bool rolling = !b.kinematic && b.body->isActive();
    for (ColliderProxy* t : b.triggers) {
      const btTransform pose = b.body->getWorldTransform() * t->pose;
      const bool moved = Finite(pose) && !SamePose(pose, t->object->getWorldTransform());
      if (moved) {
        t->object->setWorldTransform(pose);
        World().updateSingleAabb(t->object.get());
      }
      // A trigger on a body that stands still keeps its contacts without new tests.
      if (moved || rolling) Wake(*t);
    }
  }
}

void BodySync::SyncJoints() {
  for (auto& j : mScene.joints) SyncJoint(World(), *j);
}

void BodySync::Sync() {
  // Parts created, destroyed, enabled or disabled, objects switched on or off: only then are the
  // parts' lists and live flags read again.
  const bool structure = Component::StructureClock() != mScene.structure;
  if (structure) {
    Discover();
    DropDead();
  }
  EnsureWorld();
  mScene.structure = Component::StructureClock();
  if (!mScene.bullet) return;
  if (SceneObject::ReparentCount() != mScene.reparents) mScene.hierarchyDirty = true;
  const bool refreshed = mScene.hierarchyDirty;
  if (refreshed) RefreshHierarchy();
  if (structure || refreshed) ListDriven();
  SyncBodies(structure);
  if (mScene.carriersDirty) RefreshCarriers();
  SyncColliders(structure);
  SyncCompounds();
  FollowBodies();
  SyncJoints();
  mScene.retired.clear();
  mScene.clock = SceneObject::TransformClock();
}

}  // namespace sw
