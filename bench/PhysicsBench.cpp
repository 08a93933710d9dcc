// The physics host against Bullet itself, on the peer scene: a floor, 400 trigger boxes in two
// rows and 200 dynamic boxes that fall through two triggers each onto the floor (400 trigger
// entries, 200 floor collisions), 1000 steps at 50 Hz. Once through the engine, with a script
// counting the entries, and once as a plain Bullet program doing the same work (one world,
// triggers without contact response, a manifold scan after each step and a sorted pair set).
// Both check the counts, so both do the same work; their ratio is the host's overhead.
//
// Also: one step with 200 bodies moving among trigger zones, and the heap allocations of a
// steady step (Bullet's own allocations included).
#include "AllocationCounter.h"
#include "app/GameRegistry.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "host/Physics.h"
#include "host/SceneObject.h"
#include "host/Script.h"

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace sw {
namespace {

constexpr float kStep = 0.02f;

// --- Heap allocations, Bullet's included ---------------------------------------------------------

std::atomic<std::size_t> gBulletAllocations{0};
void* CountedAlloc(size_t size) {
  gBulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void CountedFree(void* p) { std::free(p); }
std::size_t AllAllocations() {
  return bench::Allocations() + gBulletAllocations.load(std::memory_order_relaxed);
}
const bool gCountBullet = [] {
  btAlignedAllocSetCustom(CountedAlloc, CountedFree);
  return true;
}();

// --- The peer scene ----------------------------------------------------------------------------

constexpr int kSteps = 1000;
constexpr int kTriggers = 400;
constexpr int kBoxes = 200;
constexpr int kExpectedEntries = 400;
constexpr int kExpectedFloorHits = 200;

Vec3 TriggerPosition(int i) {
  return Vec3(static_cast<float>((i % 20) * 2 - 20), static_cast<float>(1 + (i / 200) * 2),
              static_cast<float>(((i % 200) / 20) * 2 - 10));
}
Vec3 BoxPosition(int i) {
  return Vec3(static_cast<float>((i % 20) * 2 - 20), 6.0f, static_cast<float>((i / 20) * 2 - 10));
}

// Counts what the boxes hear: trigger entries and collisions with the floor.
struct Tally {
  int entries = 0;
  int floorHits = 0;
};
class EntryCounter : public Script {
 public:
  Tally* tally = nullptr;
  void OnTriggerEnter(Collider&) override { ++tally->entries; }
  void OnCollisionEnter(Collider& other) override {
    if (other.Owner().Name() == "Floor") ++tally->floorHits;
  }
};

void CheckTally(benchmark::State& state, const Tally& tally, int runs) {
  if (tally.entries != kExpectedEntries * runs || tally.floorHits != kExpectedFloorHits * runs)
    state.SkipWithError("the scene did not do the expected work");
}

void BM_PeerSceneEngine(benchmark::State& state) {
  RegisterGameScripts();
  Engine engine(EngineConfig{});
  engine.SetMessageSink([](const std::string&) {});
  Tally tally;
  int runs = 0;
  std::size_t steadyAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine.NewEmptyScene("Triggers");
    SceneObject& floor = engine.Spawn("Floor");
    floor.SetPosition(Vec3(0, -1, 0));
    floor.Add<BoxCollider>().size = Vec3(200, 2, 200);
    for (int i = 0; i < kTriggers; ++i) {
      SceneObject& zone = engine.Spawn(std::string("A").append(std::to_string(i)));
      zone.SetPosition(TriggerPosition(i));
      zone.Add<BoxCollider>().isTrigger = true;
    }
    for (int i = 0; i < kBoxes; ++i) {
      SceneObject& box = engine.Spawn(std::string("B").append(std::to_string(i)));
      box.SetPosition(BoxPosition(i));
      box.Add<BoxCollider>().size = Vec3(0.8f);
      box.Add<Rigidbody>();
      box.Add<EntryCounter>().tally = &tally;
    }
    engine.Frame(0);  // the scripts start
    Tally before = tally;
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      if (i == kSteps / 2) {
        before = tally;
        steadyAllocations -= AllAllocations();
      }
      engine.Frame(kStep);
    }
    steadyAllocations += AllAllocations();
    if (tally.entries != before.entries || tally.floorHits != before.floorHits)
      state.SkipWithError("the second half is not steady");
    ++runs;
  }
  CheckTally(state, tally, runs);
  state.counters["step"] =
      benchmark::Counter(static_cast<double>(runs) * kSteps,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_steady_step"] =
      static_cast<double>(steadyAllocations) / (static_cast<double>(runs) * (kSteps / 2));
}
BENCHMARK(BM_PeerSceneEngine)->Unit(benchmark::kMillisecond);

// The same scene as Bullet alone.
void BM_PeerScenePlainBullet(benchmark::State& state) {
  Tally tally;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    btBoxShape floorShape(btVector3(100, 1, 100));
    btBoxShape triggerShape(btVector3(0.5f, 0.5f, 0.5f));
    btBoxShape boxShape(btVector3(0.4f, 0.4f, 0.4f));
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    auto addStatic = [&](btCollisionShape* shape, Vec3 at, bool trigger) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape);
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      o->setUserIndex(trigger ? 1 : 0);
      world.addCollisionObject(o.get());
      o->setActivationState(ISLAND_SLEEPING);
      statics.push_back(std::move(o));
    };
    addStatic(&floorShape, Vec3(0, -1, 0), false);
    for (int i = 0; i < kTriggers; ++i) addStatic(&triggerShape, TriggerPosition(i), true);
    for (int i = 0; i < kBoxes; ++i) {
      btVector3 inertia;
      boxShape.calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, inertia);
      const Vec3 at = BoxPosition(i);
      info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
      auto body = std::make_unique<btRigidBody>(info);
      body->setUserIndex(2);
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
    using Pair = std::pair<const void*, const void*>;
    std::vector<Pair> previous, now, began;
    state.ResumeTiming();
    for (int step = 0; step < kSteps; ++step) {
      world.stepSimulation(kStep, 1, kStep);
      now.clear();
      for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k)
          if (m->getContactPoint(k).getDistance() < 0.005f) {
            const void* a = m->getBody0();
            const void* b = m->getBody1();
            now.emplace_back(std::min(a, b), std::max(a, b));
            break;
          }
      }
      std::sort(now.begin(), now.end());
      began.clear();
      std::set_difference(now.begin(), now.end(), previous.begin(), previous.end(),
                          std::back_inserter(began));
      for (const auto& [a, b] : began) {
        const int kinds = static_cast<const btCollisionObject*>(a)->getUserIndex() +
                          static_cast<const btCollisionObject*>(b)->getUserIndex();
        if (kinds == 3) ++tally.entries;    // trigger and box
        if (kinds == 2) ++tally.floorHits;  // floor and box (two boxes never meet here)
      }
      std::swap(previous, now);
    }
    state.PauseTiming();
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : statics) world.removeCollisionObject(o.get());
    ++runs;
    state.ResumeTiming();
  }
  CheckTally(state, tally, runs);
  state.counters["step"] =
      benchmark::Counter(static_cast<double>(runs) * kSteps,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PeerScenePlainBullet)->Unit(benchmark::kMillisecond);

// --- Bodies moving among zones -------------------------------------------------------------------

constexpr int kMovers = 200;
constexpr float kField = 60.0f;  // the bodies fly back and forth across a square this wide

struct Mover {
  Vec3 start, velocity;
};

std::vector<Mover> Movers() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-kField / 2, kField / 2);
  std::uniform_real_distribution<float> speed(-6.0f, 6.0f);
  std::vector<Mover> movers;
  for (int i = 0; i < kMovers; ++i)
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

// The engine's step with `state.range(0)` trigger zones laid out in a grid over the field; the
// movers that leave the field are put back by a script's move (a teleport).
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
  for (int i = 0; i < 100; ++i) {  // past the first growth of every buffer
    physics.Step(kStep);
    physics.DeliverContacts();
  }
  const std::size_t before = AllAllocations();
  for (auto _ : state) {
    physics.Step(kStep);
    physics.DeliverContacts();
    for (SceneObject* o : movers) {
      Vec3 p = o->Position();
      if (Wrap(p)) o->SetPosition(p);
    }
  }
  const auto stats = physics.CurrentStats();
  state.counters["bodies"] = stats.bodies;
  state.counters["zones"] = zones;
  state.counters["touching"] = stats.touchingPairs;
  state.counters["allocs_per_step"] =
      static_cast<double>(AllAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsWorldStep)->Arg(0)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
