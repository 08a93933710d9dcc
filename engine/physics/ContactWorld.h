#pragma once
// The collider-granular copy of the scene that contacts and raycasts are found in: one Bullet
// object per collider (triggers included) at its pose after the step. Its own pair filter says
// which pairs are tracked, so nothing depends on Bullet's default filters: a trigger hears every
// collider, two solids are tracked only when a body is involved, and two colliders of the same
// body or object never pair. Colliders that did not move sleep, so a pair of two still
// colliders keeps its last contact without being tested again.

#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsProxy.h"
#include "host/Math.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sw {

class ContactWorld {
 public:
  explicit ContactWorld(btCollisionConfiguration& config);
  ~ContactWorld();

  // A live collider joins at its current pose, awake; its shape must be set.
  void Add(ColliderProxy& c);
  // Takes it out and forgets its pairs, so that touching again is a new start.
  void Remove(ColliderProxy& c);

  // Brings every member to the pose of its object.
  void UpdatePoses(const std::vector<std::unique_ptr<ColliderProxy>>& colliders);
  // Finds the touching pairs and returns those that began since the last call, ordered.
  std::vector<ContactTracker::Pair> Collect(
      const std::vector<std::unique_ptr<ColliderProxy>>& colliders);

  struct Hit {
    const ColliderProxy* collider = nullptr;
    Vec3 point{0.0f}, normal{0.0f};
    float distance = 0.0f;
  };
  // Nearest solid collider on the layers of `layerMask` along a ray; triggers are not hit.
  std::optional<Hit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask);

  std::size_t TouchingCount() const { return mTracker.TouchingCount(); }

  // A collider's world pose: its object's, moved by the scaled centre.
  static btTransform WorldPose(const ColliderProxy& c);

 private:
  struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };

  btCollisionDispatcher mDispatcher;
  btDbvtBroadphase mBroadphase;
  PairFilter mFilter;
  std::unique_ptr<btCollisionWorld> mWorld;
  ContactTracker mTracker;
};

// Exact pose equality: the same local transforms give bit-identical poses every step.
inline bool SamePose(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

}  // namespace sw
