#pragma once
// Physics parts (colliders, rigid bodies, joints) and the physics queries scripts use.

#include "host/Component.h"
#include "host/Math.h"

#include <cstdint>
#include <optional>

namespace sw {

class SceneObject;
struct PhysicsProxy;   // engine-side state of a part
struct PhysicsAccess;  // the physics world's door into the parts' private state

// Freeze constraints of a rigid body, one bit per axis.
enum RigidbodyConstraints : uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Layer 2 is left out of the default raycast layers.
inline constexpr uint32_t kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

// A collision shape on an object. The object that carries it is the one whose tag and layer
// contacts and raycasts report. A trigger reports overlaps and never pushes anything.
class Collider : public Component {
 public:
  Collider() : Component(ComponentKind::Collider) {}
  bool isTrigger = false;
  Vec3 center{0.0f};
  PhysicsProxy* proxy = nullptr;  // owned by the engine's physics world

  void Reflect(Reflector& r) override;
};

// A negative size, radius, height or mass is a load error at that field: the physics would
// take it as a shape turned inside out or a body that falls up.
class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};
  void Reflect(Reflector& r) override;
  void AfterLoad() override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  void Reflect(Reflector& r) override;
  void AfterLoad() override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 = x, 1 = y, 2 = z
  void Reflect(Reflector& r) override;
  void AfterLoad() override;
};

// Moves its object and the colliders below it under gravity, contacts and joints. Frozen axes
// neither move nor turn, whatever pushes them; a transform set by a script teleports the body.
class Rigidbody : public Component {
 public:
  Rigidbody() : Component(ComponentKind::Rigidbody) {}
  float mass = 1.0f;
  float drag = 0.0f;  // linear drag
  float angularDrag = 0.05f;
  bool isKinematic = false;
  bool useGravity = true;
  int constraints = kFreezeNone;  // RigidbodyConstraints bits
  PhysicsProxy* proxy = nullptr;
  void AfterLoad() override;

  // Linear velocity in world units per second.
  Vec3 Velocity() const { return mVelocity; }
  void SetVelocity(Vec3 v) {
    mVelocity = v;
    mVelocityDirty = true;
  }
  void Reflect(Reflector& r) override;

 private:
  friend struct EngineAccess;
  friend struct PhysicsAccess;
  Vec3 mVelocity{0.0f};
  bool mVelocityDirty = false;
};

// Ball-and-socket joint that ties this object's rigid body to a connected body, or to its
// place in the world while no body is connected. Changing `connectedBody` re-ties the joint
// where the two bodies then stand; destroying or disabling the joint frees the body.
class BallJoint : public Component {
 public:
  BallJoint() : Component(ComponentKind::Joint) {}
  Ref<Rigidbody> connectedBody;
  Vec3 anchor{0.0f};  // in this object's local space
  PhysicsProxy* proxy = nullptr;
  void Reflect(Reflector& r) override;
};

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  // The rigid body's object when the collider belongs to one, otherwise the collider's.
  SceneObject* object = nullptr;
};

// Physics queries, implemented by the engine's physics world.
class PhysicsQueries {
 public:
  virtual ~PhysicsQueries() = default;
  // Nearest hit along a ray from `origin` along the unit vector `direction`, against the
  // solid colliders on the layers of `layerMask` (triggers are not hit). A mask of 0 hits
  // nothing.
  virtual std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                            float maxDistance = kInfinity,
                                            uint32_t layerMask = kDefaultRaycastLayers) = 0;
};

}  // namespace sw
