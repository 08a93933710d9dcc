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
  int kind = -1;  // ShapeKindOf the collider
  ShapeKey key;
  std::unique_ptr<btCollisionShape> shape;
  bool live = false;     // enabled, on an active object, with a known shape
  bool trigger = false;  // as attached
  BodyProxy* body = nullptr;  // the rigid body that carries it, if any
  // Its collider-granular copy in the contact world (triggers and solids alike).
  std::unique_ptr<btCollisionObject> query;
  bool inQuery = false;
  btTransform queryPose = btTransform::getIdentity();
  // Moved or attached since the contact world last looked: its pairs must be tested again.
  bool wake = true;
  // Moved by a script at some time: it can enter a trigger although it has no body. Two
  // colliders that never moved and have no body never make a contact.
  bool moved = false;
  // A solid collider without a body: a fixed object of the dynamics world.
  std::unique_ptr<btCollisionObject> fixed;
  btTransform fixedPose = btTransform::getIdentity();
  // A solid collider of a body: its pose relative to the body, as last given to the compound.
  btTransform childPose = btTransform::getIdentity();
};

struct BodyProxy final : PhysicsProxy {
  Ref<Rigidbody> rigidbody;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;
  bool shapeDirty = true;
  std::vector<ColliderProxy*> solids;  // the compound's children, in order
  // The pose written to the object after the last step, read back: a different pose means a
  // script moved the object.
  Vec3 writtenPosition{0.0f};
  Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Settings as last given to Bullet.
  bool configured = false;
  float mass = 0.0f;
  bool kinematic = false;
  bool gravity = true;
  int constraints = -1;
  bool vehicle = false;
};

struct JointProxy final : PhysicsProxy {
  Ref<BallJoint> joint;
  std::unique_ptr<btPoint2PointConstraint> constraint;
  BodyProxy* bodyA = nullptr;  // as constrained
  BodyProxy* bodyB = nullptr;  // null: tied to the world
};

// The body of the Rigidbody on `object` itself, when it is in the dynamics world.
BodyProxy* LiveBodyOn(const SceneObject& object);
// The body that carries `object`: its own, else the nearest ancestor's, in the dynamics world.
BodyProxy* CarryingBody(const SceneObject& object);
// The pose of `object` relative to `ancestor`, in the ancestor's unscaled frame, built from the
// local transforms only so that an unchanged chain gives bit-identical results every step.
void RelativePose(const SceneObject& object, const SceneObject& ancestor, Vec3* position,
                  Quat* rotation);

}  // namespace sw
