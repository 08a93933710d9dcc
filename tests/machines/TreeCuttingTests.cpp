/*
 * Follows a tree from its arrival at the saw to the finished level, with the trigger handler
 * called directly. MachineDetectionTree switches its own zone off, parks the vehicle and shows the
 * wood and the cut button; WoodCutter then hides that button and runs a timed sequence. The two
 * scripts share the button and the wood objects, so what one shows the other takes away. The cut
 * test advances game time in pieces whose lengths add up, so changing one wait shifts the later
 * checks.
 */
#include "flow/GameManager.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "machines/MachineDetectionTree.h"
#include "machines/WoodCutter.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

class Machines_TreeCutting : public EngineFixture {
 protected:
  void SetUp() override {
    EmptyScene();
    Spawn("GameManager").Add<GameManager>();
    SceneObject& zoneObject = Spawn("SawZone");
    zoneCollider = &zoneObject.Add<BoxCollider>();
    zoneCollider->isTrigger = true;
    zoneMarker = &zoneObject.Add<MeshRenderer>();
    zone = &zoneObject.Add<MachineDetectionTree>();
    zone->MachineWood = Ref<SceneObject>(Hidden("MachineWood"));
    zone->cutBtn = Ref<SceneObject>(Hidden("CutButton"));
    zone->LifterCam = Ref<SceneObject>(Spawn("LifterCam"));
    zone->AnimCam = Ref<SceneObject>(Hidden("AnimCam"));
    zone->Excavator = Ref<SceneObject>(Spawn("ForkLifter"));
    // A turn other than zero lets the test tell a kept rotation from one that was reset or copied
    // from the drop position.
    zone->Excavator->SetEulerAngles(Vec3(0, 30, 0));
    zone->Position = Ref<SceneObject>(Spawn("DropPosition"));
    zone->Position->SetPosition(Vec3(5, 0, 7));

    SceneObject& saw = Spawn("Saw");
    cutter = &saw.Add<WoodCutter>();
    cutter->Cutter = Ref<SceneObject>(Spawn("Carriage", &saw));
    // No field is set to the head; the cutter has to reach it through the carriage, so it must be
    // a child of it.
    head = &Spawn("Head", cutter->Cutter.Get());
    cutter->Dust = Ref<SceneObject>(Hidden("SawDust"));
    cutter->cutButton = zone->cutBtn;
    cutter->woodenBlock = Ref<SceneObject>(Hidden("Blocks"));
    cutter->MachineTree = zone->MachineWood;
  }
  SceneObject& Hidden(const char* name) {
    SceneObject& o = Spawn(name);
    o.SetActive(false);
    return o;
  }
  BoxCollider& Arrival(const char* name, const char* tag) {
    SceneObject& o = Spawn(name);
    o.SetTag(tag);
    return o.Add<BoxCollider>();
  }

  BoxCollider* zoneCollider = nullptr;
  MeshRenderer* zoneMarker = nullptr;
  MachineDetectionTree* zone = nullptr;
  WoodCutter* cutter = nullptr;
  SceneObject* head = nullptr;
};

TEST_F(Machines_TreeCutting, OnlyATreeSetsTheSawUp) {
  BoxCollider& worker = Arrival("Worker", "HumanPlayer");
  zone->OnTriggerEnter(worker);
  EXPECT_TRUE(zoneCollider->Enabled());
  EXPECT_TRUE(zone->LifterCam->ActiveSelf());
  EXPECT_FALSE(zone->cutBtn->ActiveSelf());

  BoxCollider& tree = Arrival("Tree", "tree");
  zone->OnTriggerEnter(tree);
  EXPECT_FALSE(zoneCollider->Enabled());
  EXPECT_FALSE(zoneMarker->Enabled());
  // Only the collider and the marker are switched off. The zone object stays active.
  EXPECT_TRUE(zone->Owner().ActiveSelf());
  EXPECT_FALSE(zone->LifterCam->ActiveSelf());
  EXPECT_TRUE(zone->AnimCam->ActiveSelf());
  EXPECT_TRUE(SamePosition(zone->Excavator->Position(), Vec3(5, 0, 7)));
  EXPECT_NEAR(zone->Excavator->EulerAngles().y, 30, 1e-3) << "the rotation is kept";
  EXPECT_FALSE(tree.Owner().ActiveSelf());
  EXPECT_TRUE(zone->MachineWood->ActiveSelf());
  EXPECT_TRUE(zone->cutBtn->ActiveSelf());
}

TEST_F(Machines_TreeCutting, TheCutRunsItsTimelineAndCompletesThreeSecondsAfterTheBlocksShow) {
  // Local positions. Start and end differ only in z, from -0.0956 to 0.0992, so the carriage
  // travels along one axis while the head makes its own move below it.
  const Vec3 start(-0.0004100525f, 0.0332502f, -0.0956f);
  const Vec3 headDown(0.001196633f, 0.0088f, -0.0009198475f);
  const Vec3 end(-0.0004100525f, 0.0332502f, 0.0992f);
  zone->cutBtn->SetActive(true);
  zone->MachineWood->SetActive(true);

  cutter->Cut();
  EXPECT_FALSE(zone->cutBtn->ActiveSelf());
  EXPECT_TRUE(cutter->Dust->ActiveSelf());
  // The checks fall just after each stage: the carriage is at its start by 10.02 seconds, the head
  // is halfway at 10.52 and down by 11.04, and the carriage is still cutting at 20.94 and done by
  // 21.09.
  AdvanceSeconds(10.02);
  EXPECT_TRUE(SamePosition(cutter->Cutter->LocalPosition(), start));
  AdvanceSeconds(0.5);
  EXPECT_TRUE(SamePosition(cutter->Cutter->LocalPosition(), start)) << "the carriage waits";
  EXPECT_FALSE(SamePosition(head->LocalPosition(), Vec3(0))) << "while the head goes down";
  AdvanceSeconds(0.52);
  EXPECT_TRUE(SamePosition(head->LocalPosition(), headDown));
  AdvanceSeconds(9.9);
  EXPECT_TRUE(cutter->Dust->ActiveSelf());
  EXPECT_FALSE(cutter->woodenBlock->ActiveSelf());
  AdvanceSeconds(0.15);
  EXPECT_TRUE(SamePosition(cutter->Cutter->LocalPosition(), end));
  EXPECT_FALSE(cutter->Dust->ActiveSelf());
  EXPECT_FALSE(zone->MachineWood->ActiveSelf());
  EXPECT_TRUE(cutter->woodenBlock->ActiveSelf());

  // Paused with the blocks shown: the completion waits for game time.
  engine().SetTimeScale(0);
  AdvanceSeconds(5);
  EXPECT_FALSE(Logged("Level Complete Fun"));
  engine().SetTimeScale(1);
  // With the blocks shown at about 21 seconds, 0.09 has already passed, so this reaches about 2.9
  // of the three seconds and the next 0.3 goes past them.
  AdvanceSeconds(2.8);
  EXPECT_FALSE(Logged("Level Complete Fun"));
  AdvanceSeconds(0.3);
  EXPECT_TRUE(Logged("Level Complete Fun"));
}

}  // namespace
}  // namespace sw::test
