// One physics step with 200 moving bodies among 400 trigger zones, beside the raw Bullet step of
// the same 200 bodies: the difference is the cost of syncing the scene and of the trigger and
// contact bookkeeping.
#include "app/GameRegistry.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "host/Physics.h"
#include "host/SceneObject.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace sw {
namespace {

constexpr int kBodies = 200;
constexpr float kStep = 0.02f;
constexpr float kField = 60.0f;  // the bodies fly back and forth across a square this wide

struct Mover {
  Vec3 start, velocity;
};

std::vector<Mover> Movers() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-kField / 2, kField / 2);
  std::uniform_real_distribution<float> speed(-6.0f, 6.0f);
  std::vector<Mover> movers;
  for (int i = 0; i < kBodies; ++i)
    movers.push_back({Vec3(place(random), 1.0f + (i % 4) * 1.5f, place(random)),
                      Vec3(speed(random), 0.0f, speed(random))});
  return movers;
}

// Bodies leaving the field come back on the other side, so that the load stays the same.
bool Wrap(Vec3& p) {
  bool wrapped = false;
  for (int axis : {0, 2}) {
    if (p[axis] > kField / 2) p[axis] -= kField, wrapped = true;
    if (p[axis] < -kField / 2) p[axis] += kField, wrapped = true;
  }
  return wrapped;
}

void BM_RawBulletStep(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, 0, 0));
  btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (const Mover& m : Movers()) {
    btVector3 inertia;
    shape.calculateLocalInertia(1.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &shape, inertia);
    info.m_startWorldTransform.setOrigin(btVector3(m.start.x, m.start.y, m.start.z));
    auto body = std::make_unique<btRigidBody>(info);
    body->setLinearVelocity(btVector3(m.velocity.x, 0, m.velocity.z));
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
  }
  for (auto _ : state) {
    world.stepSimulation(kStep, 1, kStep);
    for (auto& body : bodies) {
      btTransform t = body->getWorldTransform();
      Vec3 p(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z());
      if (Wrap(p)) {
        t.setOrigin(btVector3(p.x, p.y, p.z));
        body->setWorldTransform(t);
      }
    }
  }
  for (auto& body : bodies) world.removeRigidBody(body.get());
  state.counters["bodies"] = kBodies;
}
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond);

// The engine's step (sync, drive, Bullet, write-back, contact world, delivery) with
// `state.range(0)` trigger zones laid out in a grid over the field.
void BM_PhysicsWorldStep(benchmark::State& state) {
  RegisterGameScripts();
  Engine engine(EngineConfig{});
  engine.SetMessageSink([](const std::string&) {});
  engine.NewEmptyScene("Bench");
  const int zones = static_cast<int>(state.range(0));
  const int side = zones > 0 ? static_cast<int>(std::ceil(std::sqrt(zones))) : 0;
  for (int i = 0; i < zones; ++i) {
    SceneObject& zone = engine.Spawn("Zone" + std::to_string(i));
    const float cell = kField / static_cast<float>(side);
    zone.SetPosition(Vec3(-kField / 2 + cell * (static_cast<float>(i % side) + 0.5f), 2.0f,
                          -kField / 2 + cell * (static_cast<float>(i / side) + 0.5f)));
    auto& box = zone.Add<BoxCollider>();
    box.size = Vec3(cell * 0.6f, 4.0f, cell * 0.6f);
    box.isTrigger = true;
  }
  std::vector<SceneObject*> movers;
  for (const Mover& m : Movers()) {
    SceneObject& o = engine.Spawn("Body" + std::to_string(movers.size()));
    o.SetPosition(m.start);
    o.Add<BoxCollider>();
    auto& rb = o.Add<Rigidbody>();
    rb.useGravity = false;
    rb.SetVelocity(m.velocity);
    movers.push_back(&o);
  }
  PhysicsWorld& physics = engine.PhysicsSystem();
  physics.Step(kStep);
  physics.DeliverContacts();
  for (auto _ : state) {
    physics.Step(kStep);
    physics.DeliverContacts();
    for (SceneObject* o : movers) {
      Vec3 p = o->Position();
      if (Wrap(p)) o->SetPosition(p);  // a script's move: teleported next step
    }
  }
  const auto stats = physics.CurrentStats();
  state.counters["bodies"] = stats.bodies;
  state.counters["zones"] = zones;
  state.counters["touching"] = stats.touchingPairs;
}
BENCHMARK(BM_PhysicsWorldStep)->Arg(0)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
