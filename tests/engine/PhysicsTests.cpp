// Physics: trigger and collision entry, raycasts, bodies, constraints, drag, joints, particle
// hits and vehicle driving.
#include "support/EngineFixture.h"

#include "engine/InputState.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/PhysicsWorld.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/Vehicle.h"

#include <functional>
#include <limits>

namespace sw::test {
namespace {

// Records the contacts its object hears, with the other side's object name.
class ContactSpy : public Script {
 public:
  // One entry is added per callback, so the size counts entries, and comparing the whole list also
  // catches extra or misnamed ones.
  std::vector<std::string> triggers, collisions, particles;
  void OnTriggerEnter(Collider& other) override { triggers.push_back(other.Owner().Name()); }
  void OnCollisionEnter(Collider& other) override { collisions.push_back(other.Owner().Name()); }
  void OnParticleHit(SceneObject& other) override { particles.push_back(other.Name()); }
};

class Engine_Physics : public EngineFixture {
 protected:
  // The test body starts from an empty scene. Tests that build a scene per row call EmptyScene
  // again in the loop, so that no object of one row is left to disturb the next.
  Engine_Physics() { EmptyScene(); }

  // The position is in world space even with a parent: a part that shares its machine's place is
  // given the machine's own coordinates, not zero. The size is the full edge length, so a box of
  // size 1 reaches 0.5 to each side of its centre.
  SceneObject& Box(const std::string& name, Vec3 position, Vec3 size = Vec3(1),
                   bool trigger = false, SceneObject* parent = nullptr) {
    SceneObject& o = Spawn(name, parent);
    o.SetPosition(position);
    auto& box = o.Add<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
  }
  // Without this call a Box is a bare collider. The defaults make a dynamic body that falls. Both
  // flags are set before any frame runs, so no step sees the body half set up.
  Rigidbody& Body(SceneObject& o, bool kinematic = false, bool gravity = true) {
    auto& rb = o.Add<Rigidbody>();
    rb.isKinematic = kinematic;
    rb.useGravity = gravity;
    return rb;
  }
  // One physics step or a little more: frames until 0.02 s of scaled time have passed.
  void Step() { AdvanceSeconds(0.021); }
};

TEST_F(Engine_Physics, TriggerHearsEveryKindOfMoverOnceOnBothSides) {
  struct Row {
    const char* name;
    // kinematic is read only where body is true.
    bool body, kinematic;
  } rows[] = {
      {"plain object moved by a script", false, false},
      {"kinematic body", true, true},
      {"dynamic body without gravity", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EmptyScene();
    SceneObject& zone = Box("Zone", Vec3(0), Vec3(2), true);
    auto& zoneSpy = zone.Add<ContactSpy>();
    SceneObject& mover = Box("Mover", Vec3(10, 0, 0));
    auto& moverSpy = mover.Add<ContactSpy>();
    // Gravity stays off so that the dynamic row remains where SetPosition puts it and all three
    // rows can share the same expectations.
    if (row.body) Body(mover, row.kinematic, false);
    // This step shows the physics the mover outside, at x = 10. The move that follows is then a
    // real entry and not a starting state.
    Step();
    EXPECT_TRUE(zoneSpy.triggers.empty());

    // The mover now spans x from 0 to 1, inside the zone's -1 to 1.
    mover.SetPosition(Vec3(0.5f, 0, 0));
    Step();
    EXPECT_EQ(zoneSpy.triggers, std::vector<std::string>{"Mover"});
    EXPECT_EQ(moverSpy.triggers, std::vector<std::string>{"Zone"});
    AdvanceSeconds(0.5);  // staying inside is no new entry
    EXPECT_EQ(zoneSpy.triggers.size(), 1u);

    // The overlap has to be seen to end before a second entry can count. Without the step out
    // here, going from x = 0.5 to z = 0.5 would just be staying inside.
    mover.SetPosition(Vec3(10, 0, 0));
    Step();
    mover.SetPosition(Vec3(0, 0, 0.5f));
    Step();
    EXPECT_EQ(zoneSpy.triggers.size(), 2u);
    EXPECT_TRUE(zoneSpy.collisions.empty());
  }
}

TEST_F(Engine_Physics, DisablingOrDeactivatingEndsTheOverlap) {
  SceneObject& zone = Box("Zone", Vec3(0), Vec3(2), true);
  auto& spy = zone.Add<ContactSpy>();
  Box("Crate", Vec3(0.5f, 0, 0));  // never moved, no body: scenery, not a visitor
  SceneObject& worker = Box("Worker", Vec3(5, 0, 0));
  Step();
  // The worker has no body either. Being moved after the first step is what sets it apart from the
  // crate and makes it a visitor.
  worker.SetPosition(Vec3(0));
  Step();
  ASSERT_EQ(spy.triggers, std::vector<std::string>{"Worker"});

  // A step runs between off and on, so the physics sees a moment without the collider. The worker
  // never moves here, so the new entry can come only from the switching.
  worker.Require<BoxCollider>().SetEnabled(false);
  Step();
  worker.Require<BoxCollider>().SetEnabled(true);
  Step();
  EXPECT_EQ(spy.triggers.size(), 2u) << "re-enabling inside the zone is a new entry";

  worker.SetActive(false);
  Step();
  worker.SetActive(true);
  Step();
  EXPECT_EQ(spy.triggers.size(), 3u) << "re-activating inside the zone is a new entry";

  zone.SetActive(false);
  Step();
  zone.SetActive(true);
  Step();
  // The count rises by one, not two: the crate also lies inside the zone when the zone comes back,
  // and is still not counted as a visitor.
  EXPECT_EQ(spy.triggers.size(), 4u) << "the zone's own deactivation ends its overlaps too";
}

// A zone that switches its own collider off on the first entry, as one-shot drop zones do.
class OneShotZone : public Script {
 public:
  std::vector<std::string> heard;
  // This changes a collider while the contacts of the step are still being handed out, so pairs
  // already found for that step must be checked again before they are told.
  void OnTriggerEnter(Collider& other) override {
    heard.push_back(other.Owner().Name());
    Owner().Require<BoxCollider>().SetEnabled(false);
  }
};

TEST_F(Engine_Physics, ACollidersLaterPairsOfTheSameStepEndWhenACallbackSwitchesItOff) {
  SceneObject& zone = Box("Zone", Vec3(0), Vec3(4), true);
  auto& oneShot = zone.Add<OneShotZone>();
  SceneObject& first = Box("First", Vec3(10, 0, 0));
  SceneObject& second = Box("Second", Vec3(-10, 0, 0));
  auto& secondSpy = second.Add<ContactSpy>();
  Step();
  first.SetPosition(Vec3(0.5f, 0, 0));
  // The blocks now span x from 0 to 1 and from -1 to 0, both inside the zone's -2 to 2, so the
  // step finds two entries for one zone.
  second.SetPosition(Vec3(-0.5f, 0, 0));  // both arrive in one step
  Step();
  // Which block gets in first is left open. This has to be an ASSERT because the next check reads
  // heard[0].
  ASSERT_EQ(oneShot.heard.size(), 1u) << "the switched-off zone hears no second entry";
  // The dropped pair is dropped on both sides: the second block hears the zone only if it was
  // the one that got in.
  EXPECT_EQ(secondSpy.triggers.size(), oneShot.heard[0] == "Second" ? 1u : 0u);
}

// The ground is centred at -0.5 and 1 high, so its top lies at y = 0, as in the other tests with a
// ground. Two seconds cover the fall and a stretch of rest, so the single entry on each side also
// shows that lasting contact is not reported again.
TEST_F(Engine_Physics, FallingBodyCollidesOnceAndBothSidesHear) {
  SceneObject& ground = Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  auto& groundSpy = ground.Add<ContactSpy>();
  SceneObject& crate = Box("Crate", Vec3(0, 2, 0));
  auto& crateSpy = crate.Add<ContactSpy>();
  Body(crate);
  AdvanceSeconds(2);
  EXPECT_EQ(groundSpy.collisions, std::vector<std::string>{"Crate"});
  EXPECT_EQ(crateSpy.collisions, std::vector<std::string>{"Ground"});
  // The centre of a box of size 1 rests half its height above the ground's top at 0.
  EXPECT_NEAR(crate.Position().y, 0.5f, 0.05f) << "resting on the ground";
  EXPECT_TRUE(groundSpy.triggers.empty());
}

// The machine has the body but no collider, and the part has the collider but no body. If the two
// were not tied together, the part would hang at y = 3 and the machine would fall without end.
TEST_F(Engine_Physics, ABodyCarriesTheCollidersBelowItAndItsRootHearsThem) {
  Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  SceneObject& machine = Spawn("Machine");
  machine.SetPosition(Vec3(0, 3, 0));
  Body(machine);
  auto& rootSpy = machine.Add<ContactSpy>();
  SceneObject& part = Box("Part", Vec3(0, 3, 0), Vec3(1), false, &machine);
  part.SetTag("Player");
  // The zone spans y from 0 to 1, just the space the part fills once it rests, so the part meets
  // both the zone and the ground on its way down.
  SceneObject& zone = Box("Zone", Vec3(0, 0.5f, 0), Vec3(3, 1, 3), true);
  auto& zoneSpy = zone.Add<ContactSpy>();
  AdvanceSeconds(2);
  EXPECT_NEAR(part.Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(machine.Position().y, 0.5f, 0.05f);
  // The two sides are told different things: the zone gets the part that carries the collider,
  // while the callback on the moving side reaches the spy on the machine, which has no collider of
  // its own.
  EXPECT_EQ(zoneSpy.triggers, std::vector<std::string>{"Part"}) << "the collider's object is told";
  EXPECT_EQ(rootSpy.triggers, std::vector<std::string>{"Zone"});
  EXPECT_EQ(rootSpy.collisions, std::vector<std::string>{"Ground"});
}

TEST_F(Engine_Physics, RaycastFindsTheNearestHitOnTheMaskedLayers) {
  SceneObject& near = Box("Near", Vec3(0, 0, 5));
  near.SetLayer(4);
  Box("Far", Vec3(0, 0, 10)).SetLayer(9);
  // The mask of the layer 9 row lets this box through, and its front face at 1.5 is nearer than
  // Far's at 9.5. That row therefore also shows that a trigger is passed over even when its layer
  // is asked for.
  Box("Zone", Vec3(0, 0, 2), Vec3(1), true).SetLayer(9);
  SceneObject& machine = Spawn("Machine");
  machine.SetPosition(Vec3(0, 10, 0));
  Body(machine, true);
  // The ray starts at z = -5 and meets the cab's face at z = -0.5, hence the 4.5 in the table. The
  // hit names the machine, which holds the body.
  Box("Cab", Vec3(0, 10, 0), Vec3(1), false, &machine);

  // No frame has run since the boxes were spawned, so the queries must bring the physics up to
  // date by themselves.
  PhysicsQueries& physics = engine().Physics();
  struct Row {
    const char* name;
    Vec3 origin, direction;
    // Bit n of the mask admits layer n, so 1u << 9 lets only layer 9 through.
    uint32_t mask;
    const char* object;  // nullptr: no hit
    // Measured to the front face, not the centre: Near at z = 5 gives 5 - 0.5 = 4.5, and Far gives
    // 10 - 0.5 = 9.5.
    float distance;
  } rows[] = {
      {"default layers: nearest solid, trigger ignored", Vec3(0), Vec3(0, 0, 1),
       kDefaultRaycastLayers, "Near", 4.5f},
      {"layer 9 only skips the nearer box", Vec3(0), Vec3(0, 0, 1), 1u << 9, "Far", 9.5f},
      {"mask 0 hits nothing", Vec3(0), Vec3(0, 0, 1), 0, nullptr, 0},
      {"ray pointing away", Vec3(0), Vec3(0, 0, -1), kDefaultRaycastLayers, nullptr, 0},
      {"a body's collider reports the body's object", Vec3(0, 10, -5), Vec3(0, 0, 1),
       kDefaultRaycastLayers, "Machine", 4.5f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto hit = physics.Raycast(row.origin, row.direction, kInfinity, row.mask);
    if (!row.object) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->Name(), row.object);
    EXPECT_NEAR(hit->distance, row.distance, 1e-3f);
  }
  // Near's face lies at 4.5, just past the limit of 4.
  EXPECT_FALSE(physics.Raycast(Vec3(0), Vec3(0, 0, 1), 4.0f, kDefaultRaycastLayers))
      << "beyond the maximum distance";

  near.SetPosition(Vec3(0, 0, 3));  // a script moves it: no step needed to hit it there
  auto hit = physics.Raycast(Vec3(0), Vec3(0, 0, 1), kInfinity, kDefaultRaycastLayers);
  ASSERT_TRUE(hit);
  // The face of the moved box is at 3 - 0.5 = 2.5. A query that still used the old pose would
  // answer 4.5.
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 2.5f, 1e-3f);
}

TEST_F(Engine_Physics, FrozenAxesStayStillUntilTheConstraintsAreCleared) {
  SceneObject& crate = Box("Crate", Vec3(0, 5, 0));
  Rigidbody& rb = Body(crate);
  rb.constraints = kFreezeAll;
  rb.SetVelocity(Vec3(3, 0, 0));
  AdvanceSeconds(1);
  // The comparison is exact: a frozen body may not drift even by a rounding error, whatever
  // velocity it was given.
  EXPECT_EQ(crate.Position(), Vec3(0, 5, 0));

  rb.constraints = kFreezePositionY | kFreezeRotation;
  // The velocity is given anew so that the sideways motion does not depend on what the frozen
  // second left of the first one.
  rb.SetVelocity(Vec3(3, 0, 0));
  AdvanceSeconds(1);
  EXPECT_FLOAT_EQ(crate.Position().y, 5.0f) << "gravity cannot pull along a frozen axis";
  // Undisturbed, 3 m/s for one second makes 3 m. The bound only asks that the free axis really
  // moves.
  EXPECT_GT(crate.Position().x, 2.0f);

  rb.constraints = kFreezeNone;
  AdvanceSeconds(0.5);
  EXPECT_LT(crate.Position().y, 4.0f);
}

// Each step divides the speed by 1 + drag * 0.02. With drag 1 that is 1.02, and 50 steps leave
// about 3.72 of the 10. Scaling by 1 - drag * 0.02 instead would leave about 3.64, which the
// tolerance of 0.05 tells apart. With drag 5 about 0.09 is left.
TEST_F(Engine_Physics, LinearDragSlowsABodyEachStep) {
  struct Row {
    const char* name;
    float drag, expected;
  } rows[] = {
      {"no drag keeps the speed", 0.0f, 10.0f},
      {"drag 1 over 50 steps", 1.0f, 10.0f * std::pow(1.0f / 1.02f, 50.0f)},
      {"drag 5 over 50 steps", 5.0f, 10.0f * std::pow(1.0f / 1.1f, 50.0f)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EmptyScene();
    SceneObject& puck = Box("Puck", Vec3(0));
    // With no gravity and nothing to touch, drag is all that can change the speed.
    Rigidbody& rb = Body(puck, false, false);
    rb.drag = row.drag;
    rb.SetVelocity(Vec3(10, 0, 0));
    AdvanceSeconds(1.0);  // 50 steps of 0.02 s
    EXPECT_NEAR(rb.Velocity().x, row.expected, 0.05f);
  }
}

TEST_F(Engine_Physics, ScriptMovesTeleportAKinematicBodyAndItPushes) {
  Box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
  SceneObject& crate = Box("Crate", Vec3(3, 0.5f, 0));
  Body(crate);
  SceneObject& pusher = Box("Pusher", Vec3(0, 0.5f, 0));
  Body(pusher, true);
  AdvanceSeconds(0.3);
  // The pusher moves 60 * 0.05 = 3 m. Its front face starts at 0.5 and the crate's near face at
  // 2.5, so they meet after about 40 frames and the last 20 push. Small moves with a frame after
  // each let the contact form; one jump of 3 m would put the pusher inside the crate.
  for (int i = 0; i < 60; ++i) {
    pusher.SetPosition(pusher.Position() + Vec3(0.05f, 0, 0));
    StepFrames(1);
  }
  EXPECT_NEAR(pusher.Position().x, 3.0f, 1e-4f) << "a kinematic body goes where it is put";
  // The pusher's face ends at 3.5, which would put the crate's centre near 4. The bound of 3.4
  // leaves room for some overlap while pushing.
  EXPECT_GT(crate.Position().x, 3.4f) << "and pushes the dynamic crate";
}

TEST_F(Engine_Physics, BallJointHoldsABodyUntilItIsRemoved) {
  SceneObject& hook = Box("Hook", Vec3(0, 5, 0), Vec3(0.2f));
  Rigidbody& hookBody = Body(hook, true);
  SceneObject& load = Box("Load", Vec3(0, 4, 0));
  Body(load);
  auto& joint = load.Add<BallJoint>();
  // The anchor is in the load's own space: the middle of its top face, at world height 4.5.
  joint.anchor = Vec3(0, 0.5f, 0);
  AdvanceSeconds(1);
  // Without the joint the load would have fallen for a whole second, so staying near 4 shows that
  // the tie to the world holds.
  EXPECT_NEAR(load.Position().y, 4.0f, 0.1f) << "no connected body: held where it was tied";

  // Only the connected body changes on the live joint; the anchor is kept. The frames that follow
  // run with the hook still, so the new tie is in place before it starts to move.
  joint.connectedBody = Ref<Rigidbody>(hookBody);
  StepFrames(2);
  for (int i = 0; i < 60; ++i) {
    hook.SetPosition(hook.Position() + Vec3(0.05f, 0, 0));
    StepFrames(1);
  }
  // The hook ends at x = 3. The load may swing behind or ahead of it, hence the wide tolerance.
  EXPECT_NEAR(load.Position().x, 3.0f, 0.5f) << "hangs from the moving hook";
  EXPECT_GT(load.Position().y, 3.5f);

  host().Destroy(joint);
  AdvanceSeconds(1);
  EXPECT_LT(load.Position().y, 0.0f) << "falls free once the joint is gone";
}

TEST_F(Engine_Physics, ParticleHitsAreReportedOncePerStartOfContact) {
  SceneObject& nozzle = Spawn("Nozzle");
  nozzle.SetPosition(Vec3(0, 3, 0));
  auto& effect = nozzle.Add<ParticleEffect>();
  effect.collides = true;
  effect.direction = Vec3(0, -1, 0);
  effect.range = 5;
  auto& spy = nozzle.Add<ContactSpy>();
  SceneObject& mud = Box("Mud", Vec3(0, 0, 0));
  mud.SetTag("MudPlace");
  AdvanceSeconds(0.5);
  EXPECT_EQ(spy.particles, std::vector<std::string>{"Mud"});

  // Out of the jet for one step, then back: the contact has to end before a second report can
  // come.
  mud.SetPosition(Vec3(10, 0, 0));
  Step();
  mud.SetPosition(Vec3(0, 0, 0));
  Step();
  EXPECT_EQ(spy.particles.size(), 2u);

  // With range 1 the jet ends at y = 2, well above the mud's top at 0.5. The mud is also moved off
  // and back, so that a fresh contact would be reported if there were one.
  effect.range = 1;  // out of reach
  mud.SetPosition(Vec3(0, -5, 0));
  Step();
  mud.SetPosition(Vec3(0, 0, 0));
  Step();
  EXPECT_EQ(spy.particles.size(), 2u);
}

TEST_F(Engine_Physics, VehicleDrivesOnlyWhileItAcceptsInputAndIsNotFrozen) {
  struct Row {
    const char* name;
    bool accept;
    int constraints;
    bool moves;
  } rows[] = {
      {"accepting input drives forward", true, kFreezeNone, true},
      {"not accepting input stays", false, kFreezeNone, false},
      {"frozen body stays under full throttle", true, kFreezeAll, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EmptyScene();
    // Each row leaves the throttle at 1 when it ends, so it is released before the next car is
    // built.
    engine().Driver().ClearAxes();
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(100, 1, 100));
    SceneObject& car = Spawn("Car");
    car.SetPosition(Vec3(0, 0.6f, 0));
    Rigidbody& rb = Body(car);
    rb.constraints = row.constraints;
    Box("Chassis", Vec3(0, 1.1f, 0), Vec3(2, 1, 4), false, &car);
    auto& controller = car.Add<VehicleController>();
    controller.SetAcceptInput(row.accept);
    AdvanceSeconds(0.5);
    // Taken after half a second on the ground, so that settling is not counted as driving.
    const Vec3 start = car.Position();
    engine().Driver().SetAxis("Throttle", 1);
    AdvanceSeconds(2);
    // The car is not turned, so forward is +z.
    const float moved = car.Position().z - start.z;
    if (row.moves)
      EXPECT_GT(moved, 5.0f);
    else
      EXPECT_NEAR(moved, 0.0f, 0.01f);
  }
  engine().Driver().ClearAxes();
}

// One dynamic body gets a broken position, both at the start and again later on another axis, and
// one scenery box gets a broken size. The healthy zone, worker and ray must go on working as if
// these were not there.
TEST_F(Engine_Physics, APoseOrSizeThatIsNotANumberHarmsNothingElse) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  SceneObject& zone = Box("Zone", Vec3(20, 0, 0), Vec3(2), true);
  auto& spy = zone.Add<ContactSpy>();
  SceneObject& broken = Box("Broken", Vec3(nan, 0, 0));
  Body(broken);
  Box("Huge", Vec3(0, 5, 0), Vec3(nan, 1, 1));
  SceneObject& worker = Box("Worker", Vec3(5, 0, 0));
  Step();
  worker.SetPosition(Vec3(20, 0, 0));
  broken.SetPosition(Vec3(0, nan, 0));
  AdvanceSeconds(0.2);
  // The exact list says two things: the worker's entry still arrives, and neither broken box is
  // taken to be inside the zone.
  EXPECT_EQ(spy.triggers, std::vector<std::string>{"Worker"});
  // The zone is a trigger and is passed over by rays, so the solid that this downward ray finds at
  // x = 20 is the worker.
  EXPECT_TRUE(engine().Physics().Raycast(Vec3(20, 10, 0), Vec3(0, -1, 0), kInfinity,
                                         kDefaultRaycastLayers));
}

TEST_F(Engine_Physics, BoxesPiledAtOnePointMakeNoMorePairsThanTheCapAndSaySo) {
  constexpr int kMax = PairFilter::kMaxPairs;
  Box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
  // 150 boxes at one point overlap pairwise: 11,175 pairs without the cap.
  for (int i = 0; i < 150; ++i) Body(Box("Crate" + std::to_string(i), Vec3(0, 1, 0)));
  // Just one step, so the counts are read while the boxes are still piled up.
  Step();
  const auto stats = engine().PhysicsSystem().CurrentStats();
  // Equality, not an upper bound: the pile offers far more pairs than the cap, so the filter must
  // fill up to exactly the cap.
  EXPECT_EQ(stats.nearPairs, kMax);
  EXPECT_LE(stats.manifolds, kMax);
  const std::string refused = "content error: in physics step: more than " + std::to_string(kMax) +
                              " collider pairs overlap at once; the pairs beyond them do not "
                              "collide";
  AdvanceSeconds(0.5);  // the pile bursts apart
  // Comparing the whole list shows that later steps do not repeat the message and that the pile
  // causes no other content error.
  EXPECT_EQ(engine().ContentErrors(), std::vector<std::string>{refused}) << "once a run";
  EXPECT_LE(engine().PhysicsSystem().CurrentStats().nearPairs, kMax);
}

TEST_F(Engine_Physics, TheSameSceneReplaysToTheSamePosesAndContacts) {
  // Builds the scene from nothing and returns the final poses with the zone's entries in order.
  // Both plays run in the same engine, so anything the first leaves behind in the physics would
  // show up as a difference in the second.
  auto play = [&] {
    EmptyScene();
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    SceneObject& zone = Box("Zone", Vec3(0, 1, 0), Vec3(6, 2, 6), true);
    auto& spy = zone.Add<ContactSpy>();
    std::vector<SceneObject*> crates;
    // Each crate is shifted and turned a little differently, so the fall is full of uneven
    // contacts. Crate 5, for one, starts at x = 0.6, y = 6.1, z = 0.2, turned by 85 degrees.
    for (int i = 0; i < 12; ++i) {
      SceneObject& crate =
          Box("Crate" + std::to_string(i), Vec3(0.3f * (i % 3), 0.6f + 1.1f * i, 0.2f * (i % 2)));
      crate.SetEulerAngles(Vec3(0, 17.0f * i, 0));
      Body(crate);
      crates.push_back(&crate);
    }
    AdvanceSeconds(3);
    std::vector<Vec3> poses;
    for (SceneObject* c : crates) poses.push_back(c->Position());
    return std::make_pair(poses, spy.triggers);
  };
  const auto first = play();
  const auto second = play();
  // Compared without a tolerance: the smallest change in the order of the arithmetic would show
  // here.
  EXPECT_EQ(first.first, second.first) << "bit-identical poses";
  EXPECT_EQ(first.second, second.second) << "the same entries in the same order";
  // Two empty lists would also be equal, so this makes sure there were entries to compare.
  EXPECT_FALSE(first.second.empty());
}

TEST_F(Engine_Physics, RigAndMinimapStayWithTheirVehicle) {
  SceneObject& car = Spawn("Car");
  SceneObject& rigObject = Spawn("Rig");
  auto& rig = rigObject.Add<VehicleCamera>();
  rig.distance = 8;
  rig.height = 3;
  rig.SetTargetVehicle(&car);
  SceneObject& mapObject = Spawn("Map");
  auto& map = mapObject.Add<Minimap>();
  map.SetTarget(&car);
  StepFrames(1);
  // The car stands at the origin facing +z, so behind by 8 and up by 3 is (0, 3, -8). One frame is
  // enough because a new target is taken up without any glide.
  EXPECT_NEAR(glm::length(rigObject.Position() - Vec3(0, 3, -8)), 0.0f, 1e-4f)
      << "first placed straight behind at once";
  EXPECT_NEAR(glm::length(mapObject.Position() - Vec3(0, 40, 0)), 0.0f, 1e-4f);

  car.SetEulerAngles(Vec3(0, 90, 0));
  car.SetPosition(Vec3(10, 0, 0));
  rig.SetOrbitMode();
  StepFrames(6);
  const Vec3 behind = Vec3(2, 3, 0);  // 8 behind a car facing +x
  // After only six frames the rig must still be on its way; a rig that snapped would pass the
  // later check but fail this one.
  EXPECT_GT(glm::length(rigObject.Position() - behind), 1.0f) << "an orbiting rig trails";
  AdvanceSeconds(4);
  EXPECT_NEAR(glm::length(rigObject.Position() - behind), 0.0f, 0.05f);
  // The rig aims at a point above the car's origin, at 0.3 of its own height: 0.3 * 3 = 0.9.
  EXPECT_NEAR(glm::dot(rigObject.Forward(), glm::normalize(Vec3(10, 0.9f, 0) - behind)), 1.0f,
              1e-3f)
      << "looking at the vehicle";
  EXPECT_NEAR(mapObject.EulerAngles().y, 90.0f, 1e-3f) << "the map turns with its target";

  car.SetEulerAngles(Vec3(0, 180, 0));
  rig.ResetRig();
  StepFrames(1);
  // At 180 degrees the car at x = 10 faces -z, so behind it is z = +8.
  EXPECT_NEAR(glm::length(rigObject.Position() - Vec3(10, 3, 8)), 0.0f, 1e-3f)
      << "a reset puts it straight behind at once";
}

TEST_F(Engine_Physics, AMachinesOwnFramingReplacesTheRigs) {
  SceneObject& car = Spawn("Car");
  auto& framing = car.Add<CameraFraming>();
  framing.distance = 10;
  framing.height = 5;
  SceneObject& rigObject = Spawn("Rig");
  auto& rig = rigObject.Add<VehicleCamera>();
  rig.distance = 8;
  rig.height = 3;
  rig.SetTargetVehicle(&car);
  StepFrames(1);
  EXPECT_NEAR(glm::length(rigObject.Position() - Vec3(0, 5, -10)), 0.0f, 1e-4f);
  // The aim point lies at 0.3 * 5 = 1.5 above the car, and from the rig at (0, 5, -10) that is the
  // direction (0, -3.5, 10).
  EXPECT_NEAR(glm::dot(rigObject.Forward(), glm::normalize(Vec3(0, -3.5f, 10))), 1.0f, 1e-4f)
      << "aimed at the same share of the machine's own height";

  framing.SetEnabled(false);
  // The reset makes the rig jump to its new place, so one frame is enough to check it.
  rig.ResetRig();
  StepFrames(1);
  EXPECT_NEAR(glm::length(rigObject.Position() - Vec3(0, 3, -8)), 0.0f, 1e-4f)
      << "a switched-off framing leaves the rig's own";
}

TEST_F(Engine_Physics, MainCameraRaysGoThroughTheTappedPixel) {
  SceneObject& cameraObject = Spawn("MainCamera");
  cameraObject.SetTag("MainCamera");
  cameraObject.SetPosition(Vec3(0, 10, -10));
  cameraObject.SetEulerAngles(Vec3(45, 0, 0));
  cameraObject.Add<Camera>();
  // A second camera without the tag, so that Main has a choice to make.
  Spawn("Other").Add<Camera>();
  Camera* main = Camera::Main();
  ASSERT_TRUE(main);
  EXPECT_EQ(&main->Owner(), &cameraObject);

  // The middle of a 1280 by 720 screen, where the ray must run along the camera's forward axis.
  const Ray centre = main->ScreenPointToRay(Vec2(640, 360));
  EXPECT_NEAR(glm::dot(centre.direction, cameraObject.Forward()), 1.0f, 1e-5f);
  const Vec3 point(3, 0, 2);
  // A round trip away from the centre: the world point goes to a pixel and the pixel back to a
  // ray, which must pass through the point. The direction is taken from the ray's own origin, so
  // the test does not care where along the view line it starts.
  const Vec2 pixel = main->WorldToScreenPoint(point);
  const Ray ray = main->ScreenPointToRay(pixel);
  const Vec3 toPoint = glm::normalize(point - ray.origin);
  EXPECT_NEAR(glm::dot(ray.direction, toPoint), 1.0f, 1e-5f);
}

// The hook's bottom is at 4.5 and the load's top at 4.7, so the boxes overlap by 0.2 from the
// start. Only the joint between them can keep this from being a collision.
TEST_F(Engine_Physics, BodiesJoinedByAJointAreNoContactPair) {
  SceneObject& hook = Box("Hook", Vec3(0, 5, 0), Vec3(1));
  auto& hookSpy = hook.Add<ContactSpy>();
  Rigidbody& hookBody = Body(hook, true);
  SceneObject& load = Box("Load", Vec3(0, 4.2f, 0), Vec3(1));  // overlapping the hook
  Body(load);
  load.Add<BallJoint>().connectedBody = Ref<Rigidbody>(hookBody);
  for (int i = 0; i < 40; ++i) {  // swing the hook back and forth over the load
    // The sine moves the hook up to 0.3 to each side, almost two full swings in 40 steps, so a
    // contact would have many chances to break and start again.
    hook.SetPosition(Vec3(0.3f * std::sin(0.3f * static_cast<float>(i)), 5, 0));
    Step();
  }
  EXPECT_TRUE(hookSpy.collisions.empty()) << "a hanging load is no new contact of its hook";
}

// The hook's bottom at 4.9 stays clear of the load's top at 4.5, so no contact can wake the load;
// the waking has to come through the joint.
TEST_F(Engine_Physics, MovingAKinematicBodyWakesTheSleepingBodyJoinedToIt) {
  SceneObject& hook = Box("Hook", Vec3(0, 5, 0), Vec3(0.2f));
  Rigidbody& hookBody = Body(hook, true);
  SceneObject& load = Box("Load", Vec3(0, 4, 0));
  Body(load);
  auto& joint = load.Add<BallJoint>();
  joint.anchor = Vec3(0, 0.5f, 0);
  joint.connectedBody = Ref<Rigidbody>(hookBody);
  AdvanceSeconds(4);  // hangs still long enough to fall asleep
  for (int i = 0; i < 60; ++i) {
    hook.SetPosition(hook.Position() + Vec3(0.05f, 0, 0));
    StepFrames(1);
  }
  // A load still asleep would be left at x = 0 while the hook goes to 3.
  EXPECT_NEAR(load.Position().x, 3.0f, 0.5f) << "the load follows the hook it hangs from";
}

TEST_F(Engine_Physics, ASleepingBodyWakesWhenItIsPushedOrGivenASpeed) {
  struct Row {
    const char* name;
    // Given both objects so that one table can hold an act on the crate and one on the wall.
    std::function<void(Rigidbody& crate, SceneObject& wall)> act;  // once, or every frame
    bool everyFrame;
  } rows[] = {
      {"its velocity is set", [](Rigidbody& rb, SceneObject&) { rb.SetVelocity(Vec3(3, 0, 0)); },
       false},
      {"a script moves a static wall into it",
       [](Rigidbody&, SceneObject& wall) { wall.SetPosition(wall.Position() + Vec3(0.05f, 0, 0)); },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EmptyScene();
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    SceneObject& crate = Box("Crate", Vec3(0, 0.5f, 0));
    Rigidbody& rb = Body(crate);
    // The wall's face at x = -1 starts 0.5 away from the crate, so the crate can fall asleep
    // untouched. At 0.05 a frame the wall reaches it after 10 of the 40 frames and pushes for the
    // rest.
    SceneObject& wall = Box("Wall", Vec3(-1.5f, 1, 0), Vec3(1, 2, 2));
    AdvanceSeconds(4);  // rests long enough to fall asleep
    const float restX = crate.Position().x;
    for (int i = 0; i < 40; ++i) {
      // The velocity is set only once: after that the crate must keep moving by itself, which a
      // sleeping body would not do.
      if (i == 0 || row.everyFrame) row.act(rb, wall);
      StepFrames(1);
    }
    EXPECT_GT(crate.Position().x, restX + 0.5f);
  }
}

TEST_F(Engine_Physics, TheCollidersOfOneObjectNeverMeetEachOther) {
  // A machine's scoop: a solid and a trigger on one object, moved by its script, with and
  // without a body.
  for (bool body : {false, true}) {
    SCOPED_TRACE(body ? "on a kinematic body" : "without a body");
    EmptyScene();
    SceneObject& scoop = Box("Scoop", Vec3(0, 5, 0));
    // The sensor of size 2 encloses the solid of size 1 around the same centre, so the two overlap
    // in every step.
    auto& sensor = scoop.Add<BoxCollider>();
    sensor.size = Vec3(2);
    sensor.isTrigger = true;
    if (body) Body(scoop, true);
    auto& spy = scoop.Add<ContactSpy>();
    for (int i = 0; i < 10; ++i) {
      // Moving the scoop makes it a visitor for triggers even without a body, so its own sensor
      // would hear it if colliders of one object were paired.
      scoop.SetPosition(scoop.Position() + Vec3(0.1f, 0, 0));
      Step();
    }
    EXPECT_TRUE(spy.triggers.empty());
    EXPECT_TRUE(spy.collisions.empty());
  }
}

// Switches another zone on when something enters its own.
class ZoneSwitch : public Script {
 public:
  Ref<SceneObject> next;
  void OnTriggerEnter(Collider&) override {
    // An empty reference simply switches nothing on.
    if (SceneObject* o = next.Get()) o->SetActive(true);
  }
};

TEST_F(Engine_Physics, AZoneSwitchedOnMidFrameHearsAnEntryOfALaterStepOfThatFrame) {
  SceneObject& first = Box("First", Vec3(0, 0, 0), Vec3(1), true);
  SceneObject& second = Box("Second", Vec3(0, -1.6f, 0), Vec3(1), true);
  // The second zone is off when the frame begins, and the first zone's callback turns it on
  // between two steps of that same frame.
  second.SetActive(false);
  auto& secondSpy = second.Add<ContactSpy>();
  first.Add<ZoneSwitch>().next = Ref<SceneObject>(second);
  SceneObject& crate = Box("Crate", Vec3(0, 0.9f, 0), Vec3(0.5f));
  // At 12 m/s the crate falls at least 0.24 m a step. Its bottom starts at 0.65, so the first step
  // already carries it into the first zone, whose top is at 0.5. Eight steps make at least 1.92 m,
  // past the 1.75 m down to the second zone's top at -1.1.
  Body(crate).SetVelocity(Vec3(0, -12, 0));
  engine().Frame(0.165f);  // eight steps in one slow frame: into both zones
  EXPECT_EQ(secondSpy.triggers, std::vector<std::string>{"Crate"});
}

TEST_F(Engine_Physics, ABodysOnlyColliderCanMoveOnItChangeAndComeBack) {
  // A body with one collider at its origin, then moved off it, resized, switched off and on: the
  // body keeps landing on the ground under wherever its collider is.
  Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  SceneObject& crate = Spawn("Crate");
  crate.SetPosition(Vec3(0, 2, 0));
  Body(crate);
  SceneObject& part = Box("Part", Vec3(0, 2, 0), Vec3(1), false, &crate);
  struct Row {
    const char* name;
    Vec3 local, size;
    bool enabled;
    // Half the collider's height less its offset above the body: 0.5 - 0 = 0.5, then 0.5 - 1 =
    // -0.5, then 1 - 0 = 1. The huge negative value marks the row that never lands.
    float restingY;  // of the body's object
  } rows[] = {
      {"at the body's origin", Vec3(0), Vec3(1), true, 0.5f},
      {"a metre above it", Vec3(0, 1, 0), Vec3(1), true, -0.5f},
      {"back, and twice the size", Vec3(0), Vec3(2), true, 1.0f},
      {"switched off: it falls through", Vec3(0), Vec3(2), false, -1e9f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The same crate is used for all rows, since the changes to a living body are the point. It is
    // lifted and stopped so that each row begins with the same fall.
    crate.SetPosition(Vec3(0, 3, 0));
    crate.Require<Rigidbody>().SetVelocity(Vec3(0));
    part.SetLocalPosition(row.local);
    part.Require<BoxCollider>().size = row.size;
    part.Require<BoxCollider>().SetEnabled(row.enabled);
    AdvanceSeconds(1.5);
    if (row.restingY > -1e8f)
      EXPECT_NEAR(crate.Position().y, row.restingY, 0.05f);
    else
      EXPECT_LT(crate.Position().y, -2.0f);
  }
}

TEST_F(Engine_Physics, EachColliderOfABodyIsToldApartInContactsAndRays) {
  // A machine with two parts side by side: what the zone under one part hears, and what a ray
  // on one part's layer hits, names that part.
  SceneObject& machine = Spawn("Machine");
  machine.SetPosition(Vec3(0, 5, 0));
  Body(machine, true);
  auto& rootSpy = machine.Add<ContactSpy>();
  // The blade spans x from -2.5 to -1.5 and the cab from 1.5 to 2.5. The zone spans 1 to 3, so
  // only the cab comes down into it.
  Box("Blade", Vec3(-2, 5, 0), Vec3(1), false, &machine).SetLayer(4);
  Box("Cab", Vec3(2, 5, 0), Vec3(1), false, &machine).SetLayer(9);
  SceneObject& zone = Box("Zone", Vec3(2, 1, 0), Vec3(2), true);
  auto& zoneSpy = zone.Add<ContactSpy>();
  Step();
  // Ten moves of 0.4 bring the machine from y = 5 to 1. The cab's bottom passes the zone's top at
  // 2 on the seventh move, 4.5 - 2.8 = 1.7, and stays inside after that without a second entry.
  for (int i = 0; i < 10; ++i) {
    machine.SetPosition(machine.Position() - Vec3(0, 0.4f, 0));
    Step();
  }
  EXPECT_EQ(zoneSpy.triggers, std::vector<std::string>{"Cab"});
  EXPECT_EQ(rootSpy.triggers, std::vector<std::string>{"Zone"});

  PhysicsQueries& physics = engine().Physics();
  const Vec3 from = machine.Position() + Vec3(-5, 0, 0);
  auto blade = physics.Raycast(from, Vec3(1, 0, 0), kInfinity, 1u << 4);
  auto cab = physics.Raycast(from, Vec3(1, 0, 0), kInfinity, 1u << 9);
  ASSERT_TRUE(blade && cab);
  EXPECT_EQ(blade->collider->Owner().Name(), "Blade");
  EXPECT_EQ(cab->collider->Owner().Name(), "Cab");
  EXPECT_EQ(cab->object, &machine) << "the body's object is the hit object";
  // The ray starts at x = -5 and the cab's near face is at 1.5, hence 6.5. Stopping at the blade
  // would give 2.5.
  EXPECT_NEAR(cab->distance, 6.5f, 1e-3f) << "the ray passes through the blade on another layer";
}

}  // namespace
}  // namespace sw::test
