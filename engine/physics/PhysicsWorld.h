#pragma once
// The physics world on Bullet: colliders, rigid bodies, joints, triggers, contacts, raycasts,
// vehicle driving and particle hits. The engine calls Step once per fixed step of scaled time
// and DeliverContacts right after it.
//
// One btDiscreteDynamicsWorld holds everything: each rigid body is one Bullet body whose
// compound shape holds the solid colliders below it; a solid collider without a body is a static
// object; a trigger is a static object without contact response (following its body, when a body
// carries it). Static objects sleep until a script moves them. Once Bullet has found the contacts
// of a step, one pass over the dispatcher's manifolds tells which collider pairs touch; the pairs
// that began are delivered in the creation order of their colliders (so a replay makes the same
// calls in the same order) before the step solves them.
// BodySync keeps the world in line with the scene; PairFilter decides which objects may pair.

#include <memory>

#include "host/Physics.h"

namespace sw {

class Engine;

class PhysicsWorld final : public PhysicsQueries {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // Syncs bodies and colliders with the scene (teleports, enables, new and removed parts),
  // drives the vehicle controllers and steps the world by `dt`. The contacts that began are
  // delivered inside the step, once found and before they are solved, to the scripts of both
  // sides in a deterministic order, each inside the content-error guard.
  void Step(float dt);
  // Delivers the particle hits found by the last Step.
  void DeliverContacts();
  // Forgets everything that belonged to the unloaded scene.
  void OnSceneUnloaded();

  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    uint32_t layerMask) override;

  // Counts for tests and benchmarks.
  struct Stats {
    int bodies = 0;         // rigid bodies in the world
    int colliders = 0;      // colliders in the world, on their own or in a body's compound
    int touchingPairs = 0;  // collider pairs touching after the last step
    int nearPairs = 0;      // pairs of objects whose boxes overlap (the broadphase's pairs)
    int manifolds = 0;      // contact manifolds the dispatcher holds
  };
  Stats CurrentStats() const;

 private:
  struct Impl;
  Engine& mEngine;
  std::unique_ptr<Impl> mImpl;
};

}  // namespace sw
