#pragma once
// Brings the Bullet world in line with the scene before a step or a query: new parts are found,
// destroyed ones dropped; bodies and colliders on inactive objects or switched off leave the
// world and forget their contacts; objects a script moved are posed again; changed sizes,
// trigger flags, masses and flags are applied; joints are tied and freed.
//
// Nothing is recomputed for what did not change: an object's transform stamps (see SceneObject)
// say whether a chain of parents moved since the last sync, and the carrying body, vehicle flag
// and write order of each proxy are cached until the hierarchy or the set of parts changes.

#include "engine/physics/PhysicsScene.h"

#include <unordered_map>

namespace sw {

class Engine;

class BodySync {
 public:
  BodySync(Engine& engine, PhysicsScene& scene) : mEngine(engine), mScene(scene) {}

  void Sync();
  // Takes the proxies of destroyed parts out of the world and forgets them.
  void DropDead();
  // Takes every proxy out of the world and unhooks it from its part.
  void Clear();
  // Puts the static objects woken for the step back to sleep.
  void SleepWoken();
  // Poses the triggers that bodies carry where their bodies now stand.
  void FollowBodies();

 private:
  void Discover();
  void EnsureWorld();
  void RefreshHierarchy();
  void RefreshCarriers();
  void ListDriven();
  void SyncBodies(bool structure);
  void SyncColliders(bool structure);
  void SyncCollider(ColliderProxy& c, uint64_t since);
  void SyncCompounds();
  void SyncJoints();

  void ApplySettings(BodyProxy& b, Rigidbody& rb);
  void AddToWorld(BodyProxy& b);
  void RemoveFromWorld(BodyProxy& b);
  void Teleport(BodyProxy& b);
  void Attach(ColliderProxy& c, BodyProxy* body);
  void Detach(ColliderProxy& c);
  void Wake(ColliderProxy& c);

  btDiscreteDynamicsWorld& World() { return mScene.bullet->world; }

  Engine& mEngine;
  PhysicsScene& mScene;
  std::unordered_map<const SceneObject*, BodyProxy*> mBodyOf;
  // The colliders switched on at the last change of structure, in creation order.
  std::vector<ColliderProxy*> mInPlay;
  bool mInPlayStale = true;
};

}  // namespace sw
