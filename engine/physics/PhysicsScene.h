#pragma once
// What the physics world keeps between steps: the one Bullet world and the proxies of the
// scene's colliders, bodies and joints.

#include "engine/physics/ContactPairs.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/PhysicsProxy.h"
#include "host/Object.h"
#include "host/Vehicle.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace sw {

// A dynamics world that lets the physics world act between finding the contacts of a step and
// solving them: the entries are delivered there, so a script that ties a load to what it touched
// does so before the contact pushes the two apart.
class SteppedWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  std::function<void()> afterCollisions;
  void performDiscreteCollisionDetection() override {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    if (afterCollisions) afterCollisions();
  }
};

// One btDiscreteDynamicsWorld for bodies, solid colliders and triggers. Its collision pools are
// sized for the scene it is made for; Bullet takes from the heap once they run out.
struct BulletWorld {
  explicit BulletWorld(int poolSize);
  ~BulletWorld();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  ContactSolver solver;
  SteppedWorld world;
  PairFilter filter;
};

struct PhysicsScene {
  std::vector<std::unique_ptr<BodyProxy>> bodies;         // in creation order
  std::vector<std::unique_ptr<ColliderProxy>> colliders;  // in creation order
  std::vector<std::unique_ptr<JointProxy>> joints;        // in creation order
  std::vector<BodyProxy*> writeOrder;                     // outer bodies first
  struct Vehicle {
    Ref<VehicleController> controller;
    BodyProxy* body = nullptr;
  };
  std::vector<Vehicle> vehicles;
  // The vehicles whose controller was switched on at the last change of structure or hierarchy:
  // the ones a step drives.
  struct Driven {
    VehicleController* controller = nullptr;
    BodyProxy* body = nullptr;
  };
  std::vector<Driven> driven;
  // Static objects woken for the coming step only (a script moved or added them).
  std::vector<ColliderProxy*> woken;

  uint64_t nextOrder = 1;
  uint64_t clock = 0;  // the transform clock when the scene was last read
  uint64_t reparents = ~uint64_t{0};
  uint64_t structure = ~uint64_t{0};  // Component::StructureClock when the parts were last read
  // Something changed that the cached carriers, vehicle flags and write order depend on.
  bool hierarchyDirty = true;
  bool carriersDirty = true;
  // Bodies have moved since the broadphase last saw them (a query must refresh the boxes).
  bool boundsStale = false;

  // Shapes taken from bodies that still point at them until their next rebuild in this sync.
  std::vector<std::unique_ptr<btCollisionShape>> retired;
  // Which collider pairs touch, by creation order.
  ContactTracker tracker;

  // Bodies without a solid collider still need a shape; it takes part in no pair.
  btSphereShape placeholder{0.05f};
  // Made on the first sync that finds a physics part; declared last, so it goes first.
  std::unique_ptr<BulletWorld> bullet;
};

}  // namespace sw
