// Machine scripts fed by real contacts of the physics world.
#include "host/Physics.h"
#include "host/Rendering.h"
#include "machines/CementParticleCollision.h"
#include "machines/Connectable.h"
#include "machines/MachineDetectionTree.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

// Builds small scenes in which the machine scripts are reached through simulated contacts, not by
// calling their handlers. Each object gets a box, and those that move or fall get a Rigidbody as
// well.
class Machines_Contacts : public EngineFixture {
 protected:
  void SetUp() override { EmptyScene(); }
  SceneObject& Box(const char* name, Vec3 position, Vec3 size, bool trigger = false) {
    SceneObject& o = Spawn(name);
    o.SetPosition(position);
    auto& box = o.Add<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
  }
  Rigidbody& Body(SceneObject& o, bool kinematic, bool gravity = true) {
    auto& rb = o.Add<Rigidbody>();
    rb.isKinematic = kinematic;
    rb.useGravity = gravity;
    return rb;
  }
  SceneObject& Hidden(const char* name) {
    SceneObject& o = Spawn(name);
    o.SetActive(false);
    return o;
  }
  // Moves a kinematic object in small steps, one physics step each.
  void Slide(SceneObject& o, Vec3 to, int steps) {
    const Vec3 from = o.Position();
    // Counting from 1 to steps makes the last position exactly the target, and working from the
    // stored start keeps rounding from adding up. The hook's way from 6 to 5.6 in 10 steps is 0.04
    // a step. With zero steps the object would not move.
    for (int i = 1; i <= steps; ++i) {
      o.SetPosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      engine().Frame(Engine::kFixedStep);
    }
  }
};

TEST_F(Machines_Contacts, AHookCarriesALoadItTouchedUntilReleased) {
  SceneObject& hook = Box("Hook", Vec3(0, 6, 0), Vec3(0.5f));
  Body(hook, true);
  auto& connect = hook.Add<Connectable>();
  connect.connectedTag = "Connect";
  SceneObject& load = Box("Roof", Vec3(0, 5, 0), Vec3(1));
  load.SetTag("Connect");
  Body(load, false);
  load.Add<BallJoint>().anchor = Vec3(0, 0.5f, 0);  // held where it is until coupled
  StepFrames(2);

  // The hook's underside starts at 5.75 and the load's top at 5.5, so they are apart during the
  // first frames and meet only in this slide.
  Slide(hook, Vec3(0, 5.6f, 0), 10);  // down onto the load
  ASSERT_EQ(connect.currentConnected.Get(), &load);
  Slide(hook, Vec3(4, 6, 0), 60);
  EXPECT_NEAR(load.Position().x, 4, 1) << "the load hangs from the hook";

  connect.Detach();
  StepFrames(1);
  EXPECT_EQ(load.Get<BallJoint>(), nullptr);
  // Nothing lies under the load, so once it is free its height can drop below zero.
  AdvanceSeconds(2);
  EXPECT_LT(load.Position().y, 0) << "released, it falls";
}

TEST_F(Machines_Contacts, TheSawZoneTakesOnlyTheFirstTree) {
  SceneObject& zoneObject = Box("SawZone", Vec3(0, 1, 0), Vec3(4, 2, 2), true);
  zoneObject.Add<MeshRenderer>();
  auto& zone = zoneObject.Add<MachineDetectionTree>();
  zone.MachineWood = Ref<SceneObject>(Hidden("MachineWood"));
  zone.cutBtn = Ref<SceneObject>(Hidden("CutButton"));
  zone.LifterCam = Ref<SceneObject>(Spawn("LifterCam"));
  zone.AnimCam = Ref<SceneObject>(Hidden("AnimCam"));
  zone.Excavator = Ref<SceneObject>(Spawn("ForkLifter"));
  zone.Position = Ref<SceneObject>(Spawn("Drop"));
  zone.Position->SetPosition(Vec3(5, 0, 5));

  SceneObject& worker = Box("Worker", Vec3(0, 1, -6), Vec3(0.5f));
  worker.SetTag("HumanPlayer");
  Body(worker, true);
  // The worker crosses the same zone at the same pace as the trees, so the tag is what keeps it
  // from setting the saw up.
  Slide(worker, Vec3(0, 1, 0), 20);
  EXPECT_TRUE(zone.LifterCam->ActiveSelf()) << "only a tree counts";

  SceneObject& first = Box("Tree1", Vec3(0, 1, -6), Vec3(2, 0.5f, 0.5f));
  first.SetTag("tree");
  Body(first, true);
  Slide(first, Vec3(0, 1, 0), 20);
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_TRUE(zone.cutBtn->ActiveSelf());
  EXPECT_TRUE(SamePosition(zone.Excavator->Position(), Vec3(5, 0, 5)));

  // Moved away from the drop position first; otherwise a second setup would put the vehicle where
  // it already stood and go unnoticed.
  zone.Excavator->SetPosition(Vec3(0, 0, -10));
  SceneObject& second = Box("Tree2", Vec3(0, 1, -6), Vec3(2, 0.5f, 0.5f));
  second.SetTag("tree");
  Body(second, true);
  Slide(second, Vec3(0, 1, 0), 20);
  EXPECT_TRUE(second.ActiveSelf()) << "the zone's collider is off";
  EXPECT_TRUE(SamePosition(zone.Excavator->Position(), Vec3(0, 0, -10)));
}

TEST_F(Machines_Contacts, PouredConcreteMarksTheMudPlaceItReaches) {
  SceneObject& stream = Spawn("Stream");
  stream.SetPosition(Vec3(0, 3, 0));
  auto& effect = stream.Add<ParticleEffect>();
  effect.collides = true;
  effect.range = 5;
  stream.Add<CementParticleCollision>();
  // The top of the place is at 0.1, which is 2.9 below the stream and within the effect's range of
  // 5. The hidden child is what a hit switches on.
  SceneObject& place = Box("MudPlace", Vec3(0, 0, 0), Vec3(2, 0.2f, 2));
  place.SetTag("MudPlace");
  SceneObject& wet = Spawn("WetConcrete", &place);
  wet.SetActive(false);
  AdvanceSeconds(0.2);
  EXPECT_TRUE(wet.ActiveSelf());
}

}  // namespace
}  // namespace sw::test
