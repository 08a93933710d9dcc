#pragma once
// The physics world on Bullet: colliders, rigid bodies, joints, triggers, contacts, raycasts,
// vehicle driving and particle hits. The engine calls Step once per fixed step of scaled time
// and DeliverContacts right after it.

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

 private:
  struct Impl;
  Engine& mEngine;
  std::unique_ptr<Impl> mImpl;
};

}  // namespace sw
