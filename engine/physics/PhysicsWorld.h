#pragma once
// The physics world on Bullet: colliders, rigid bodies, joints, triggers, contacts, raycasts,
// vehicle driving and particle hits. The engine calls Step once per fixed step of scaled time
// and DeliverContacts right after it.
//
// Two Bullet worlds work side by side. The dynamics world moves the rigid bodies: each body is
// one Bullet body whose compound shape holds the solid colliders below it, and solid colliders
// without a body are fixed objects. The contact world holds one object per collider, triggers
// included, at its pose after the step; its own pair filter decides which pairs are tracked (a
// trigger hears everything, whatever moves it; solids only when a body is involved), so nothing
// depends on Bullet's default filters. Raycasts use the contact world too.

#include "host/Physics.h"

#include <memory>

namespace sw {

class Engine;

class PhysicsWorld final : public PhysicsQueries {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // Syncs bodies and colliders with the scene (teleports, enables, new and removed parts),
  // drives the vehicle controllers, steps the world by `dt` and collects the contacts that began.
  void Step(float dt);
  // Delivers the contacts collected by the last Step to the scripts of both sides, in a
  // deterministic order, each inside the content-error guard.
  void DeliverContacts();
  // Forgets everything that belonged to the unloaded scene.
  void OnSceneUnloaded();

  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    uint32_t layerMask) override;

  // Counts for tests and benchmarks.
  struct Stats {
    int bodies = 0;        // rigid bodies in the dynamics world
    int colliders = 0;     // colliders in the contact world
    int touchingPairs = 0; // pairs touching after the last step
  };
  Stats CurrentStats() const;

 private:
  struct Impl;
  Engine& mEngine;
  std::unique_ptr<Impl> mImpl;
};

}  // namespace sw
