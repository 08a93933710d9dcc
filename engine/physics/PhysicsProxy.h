#pragma once
// Engine-side state of the physics parts: what the physics world keeps for each collider, rigid
// body and joint of the scene. Owned by the physics world; a part points at its proxy.

#include "engine/physics/ColliderShape.h"
#include "host/Object.h"
#include "host/Physics.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace sw {

class SceneObject;

struct PhysicsProxy {
  virtual ~PhysicsProxy() = default;
  uint64_t order = 0;  // creation order: the tie-breaker that makes every list deterministic
};

struct BodyProxy;

struct ColliderProxy final : PhysicsProxy {
  Ref<Collider> collider;
  Collider* part = nullptr;      // the same, valid while the collider lives
  SceneObject* owner = nullptr;  // the collider's object, valid while the collider lives
  bool active = false;           // enabled on an active object, as last seen
  ShapeInputs inputs;            // the authored fields its key was made from
  int kind = -1;                 // ShapeKindOf the collider
  ShapeKey key;
  Vec3 scale{1.0f};  // the object's world scale, as last read
  std::unique_ptr<btCollisionShape> shape;
  bool live = false;             // enabled, on an active object, with a known shape
  bool trigger = false;          // as attached
  BodyProxy* body = nullptr;     // the rigid body that carries it, as attached
  BodyProxy* carrier = nullptr;  // the body that carries its object now (cached)
  // Triggers, and solids without a body: an object of their own in the world, static and
  // asleep unless a script moved it this step. A solid of a body is a child of its compound.
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  bool awake = false;  // woken for the coming step
  // Moved by a script at some time: it can enter a trigger although it has no body. Two
  // colliders that never moved and have no body never make a contact.
  bool moved = false;
  // Its world pose (own object) or its pose relative to its body (carried), as last given.
  btTransform pose = btTransform::getIdentity();
};

struct BodyProxy final : PhysicsProxy {
  Ref<Rigidbody> rigidbody;
  Rigidbody* part = nullptr;  // the same, valid while the body lives
  SceneObject* owner = nullptr;
  bool active = false;  // enabled on an active object, as last seen
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;
  bool shapeDirty = true;
  // One solid collider at the body's own pose: Bullet gets its shape itself, not a compound.
  bool direct = false;
  std::vector<ColliderProxy*> solids;    // the compound's children, in order
  std::vector<ColliderProxy*> triggers;  // the triggers it carries
  std::vector<BodyProxy*> joined;        // bodies tied to it by a joint
  // The pose written to the object after the last step, read back: a different pose means a
  // script moved the object.
  Vec3 writtenPosition{0.0f};
  Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool wasActive = false;   // awake when last written back
  bool moved = false;       // teleported by this step's sync
  bool childMoved = false;  // a solid of its compound moved relative to it
  // Settings as last given to Bullet.
  bool configured = false;
  float mass = 0.0f;
  bool kinematic = false;
  bool gravity = true;
  int constraints = -1;
  bool frictionless = false;
  // Cached from the hierarchy, renewed when it changes.
  bool vehicle = false;  // a VehicleController sits on its object
  bool nested = false;   // another body carries its object: written back every step
  int depth = 0;         // ancestors of its object
};

struct JointProxy final : PhysicsProxy {
  Ref<BallJoint> joint;
  BodyProxy* own = nullptr;  // the body on the joint's object (cached)
  std::unique_ptr<btPoint2PointConstraint> constraint;
  BodyProxy* bodyA = nullptr;  // as constrained
  BodyProxy* bodyB = nullptr;  // null: tied to the world
};

// The pose of `object` relative to `ancestor`, in the ancestor's unscaled frame, built from the
// local transforms only so that an unchanged chain gives bit-identical results every step.
void RelativePose(const SceneObject& object, const SceneObject& ancestor, Vec3* position,
                  Quat* rotation);

// Whether `object` or a parent of it, up to and without `stop` (null: the root), changed its
// transform (or, with `scale`, its scale or parent) after the clock read `since`.
// The collider of a body's shape that a contact point or ray hit names by its child index.
inline ColliderProxy* SolidOf(const BodyProxy& body, int child) {
  if (body.direct) return body.solids.empty() ? nullptr : body.solids.front();
  if (child < 0 || static_cast<size_t>(child) >= body.solids.size()) return nullptr;
  return body.solids[static_cast<size_t>(child)];
}

bool ChainChanged(const SceneObject& object, const SceneObject* stop, uint64_t since,
                  bool scale = false);

}  // namespace sw
