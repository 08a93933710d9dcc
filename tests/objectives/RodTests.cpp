/*
 * Drives two rod-handling scripts by calling their contact handlers directly and then advancing
 * time. PickRods sits on the tool and reads the tag of the zone it touches: one pair of zones
 * swaps under a fade and ends in completion, the other swaps at once without either. DetectRods
 * sits on the zone instead and reacts to a hooked load, with a static count shared by all its
 * zones deciding when the level completes. That count outlives a single test, so the order of zone
 * startup and contacts matters.
 */
#include "engine/ScreenFadeState.h"
#include "flow/GameManager.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/Vehicle.h"
#include "objectives/DetectRods.h"
#include "objectives/PickRods.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

// A fork tool with its bundle (child 0), a "Rods" zone and its "RodsDrop" zone (child 0 the
// placed bundle, child 1 the marker that goes), and the quick "Rods1"/"RodsDrop1" pair.
class Objectives_PickRods : public EngineFixture {
 protected:
  void SetUp() override {
    EmptyScene();
    Spawn("GameManager").Add<GameManager>();
    SceneObject& tool = Spawn("Forks");
    tool.Add<BoxCollider>();
    // The bundle has to be the tool's first child, because it is the child at index 0 that the
    // pick-up shows and the drop hides.
    bundle = &Spawn("Bundle", &tool);
    bundle->SetActive(false);
    pick = &tool.Add<PickRods>();

    rods = &Zone("Rods", "Rods");
    drop = &Zone("RodsDrop", "RodsDrop");
    drop->Add<MeshRenderer>();
    placed = &Spawn("Placed", drop);
    placed->SetActive(false);
    marker = &Spawn("Marker", drop);
    drop->SetActive(false);

    rods1 = &Zone("Rods1", "Rods1");
    drop1 = &Zone("RodsDrop1", "RodsDrop1");
    drop1->SetActive(false);
    next = &Spawn("Next");
    next->SetActive(false);

    // All references are set before the first frame, so the script does not start with any of them
    // empty.
    pick->droppoint = Ref<SceneObject>(drop);
    pick->droppoint1 = Ref<SceneObject>(drop1);
    pick->ObjToActive = Ref<SceneObject>(next);
    StepFrames(1);
  }

  // The tag decides how PickRods treats the zone, so it matters more than the name; here the two
  // are the same just for readability.
  SceneObject& Zone(const char* name, const char* tag) {
    SceneObject& zone = Spawn(name);
    zone.SetTag(tag);
    zone.Add<BoxCollider>().isTrigger = true;
    zone.Add<MinimapMarker>();
    return zone;
  }
  // Hands the zone's collider straight to the tool's script. This works even when the collider is
  // disabled or the zone inactive, so a test can repeat a contact that physics would no longer
  // report.
  void Touch(SceneObject& zone) { pick->OnTriggerEnter(zone.Require<BoxCollider>()); }
  int Fades() { return static_cast<ScreenFadeState&>(engine().Fade()).StartedCount(); }

  PickRods* pick = nullptr;
  SceneObject *bundle = nullptr, *rods = nullptr, *drop = nullptr, *placed = nullptr,
              *marker = nullptr, *rods1 = nullptr, *drop1 = nullptr, *next = nullptr;
};

TEST_F(Objectives_PickRods, PickUpUnderAFadeThenDropAndComplete) {
  Touch(*rods);
  EXPECT_FALSE(rods->Require<BoxCollider>().Enabled()) << "a zone is picked up once";
  EXPECT_TRUE(rods->Require<MinimapMarker>().Removed());
  EXPECT_EQ(Fades(), 1);
  // The collider, the marker and the fade react at once, while the visible swap waits about two
  // seconds: still unchanged at 1.9, done by 2.1.
  AdvanceSeconds(1.9);
  EXPECT_TRUE(rods->ActiveSelf()) << "the swap waits for the black screen";
  EXPECT_FALSE(bundle->ActiveSelf());
  AdvanceSeconds(0.2);
  EXPECT_FALSE(rods->ActiveSelf());
  EXPECT_TRUE(drop->ActiveSelf());
  EXPECT_TRUE(bundle->ActiveSelf());

  Touch(*drop);
  // The drop follows the same pattern, with a fade first and the placement and completion together
  // about two seconds later.
  AdvanceSeconds(1.9);
  EXPECT_FALSE(Logged("Level Complete Fun"));
  AdvanceSeconds(0.2);
  EXPECT_FALSE(drop->Require<MeshRenderer>().Enabled());
  EXPECT_TRUE(placed->ActiveSelf());
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_FALSE(bundle->ActiveSelf());
  EXPECT_TRUE(Logged("Level Complete Fun"));
  EXPECT_TRUE(drop->ActiveSelf()) << "the drop zone stays";

  // A second touch repeats the fade; the gameplay controller ignores the second request.
  Touch(*drop);
  AdvanceSeconds(2.1);
  // One fade from the pick-up and one from each of the two drop contacts.
  EXPECT_EQ(Fades(), 3);
  EXPECT_EQ(LogCount("Level Complete Fun"), 1);
}

TEST_F(Objectives_PickRods, QuickPairSwapsAtOnceAndNeverCompletes) {
  Touch(*rods1);
  EXPECT_FALSE(rods1->ActiveSelf());
  EXPECT_TRUE(drop1->ActiveSelf());
  EXPECT_TRUE(bundle->ActiveSelf());
  Touch(*drop1);
  // The log line shows that the quick drop branch ran, apart from the objects it switches.
  EXPECT_TRUE(Logged("Collision"));
  EXPECT_FALSE(drop1->ActiveSelf());
  EXPECT_FALSE(bundle->ActiveSelf());
  EXPECT_TRUE(next->ActiveSelf());
  // Three seconds is longer than the two-second wait of the slow pair, so a delayed completion
  // would have shown by now.
  AdvanceSeconds(3);
  EXPECT_EQ(Fades(), 0);
  EXPECT_FALSE(Logged("Level Complete Fun"));
}

// One second before the pause and 1.1 after it add up to 2.1, just past the wait. The five paused
// seconds must not count, or the bundle would already be on at the check in between.
TEST_F(Objectives_PickRods, PauseHoldsTheSwap) {
  Touch(*rods);
  AdvanceSeconds(1);
  engine().SetTimeScale(0);
  AdvanceSeconds(5);
  EXPECT_FALSE(bundle->ActiveSelf());
  engine().SetTimeScale(1);
  AdvanceSeconds(1.1);
  EXPECT_TRUE(bundle->ActiveSelf());
}

TEST_F(Objectives_PickRods, OtherTagsChangeNothing) {
  SceneObject& worker = Spawn("Worker");
  worker.SetTag("HumanPlayer");
  worker.Add<BoxCollider>();
  Touch(worker);
  AdvanceSeconds(3);
  EXPECT_EQ(Fades(), 0);
  EXPECT_FALSE(bundle->ActiveSelf());
}

// Placement zones under a slab whose mesh hides on placement, each with its placed rods.
class Objectives_DetectRods : public EngineFixture {
 protected:
  void SetUp() override {
    EmptyScene();
    Spawn("GameManager").Add<GameManager>();
    // A leftover value that no test expects. The count is static, so finding 0 later proves that a
    // zone's startup reset it and not that it was 0 all along.
    DetectRods::countTotalTimes = 5;
  }
  // The zone is a child of the slab because placement hides the mesh of the zone's parent. The
  // frame stepped at the end runs the zone's startup, which sets the shared count to 0, so adding
  // a zone in the middle of a test restarts the counting.
  DetectRods& AddZone(const char* name) {
    SceneObject& slab = Spawn(std::string(name) + "Slab");
    slab.Add<MeshRenderer>();
    SceneObject& zone = Spawn(name, &slab);
    zone.Add<BoxCollider>().isTrigger = true;
    auto& detect = zone.Add<DetectRods>();
    SceneObject& actual = Spawn(std::string(name) + "Actual");
    actual.SetActive(false);
    detect.Actual = Ref<SceneObject>(actual);
    StepFrames(1);
    return detect;
  }
  // Each placement hides the load that was brought, so every contact gets a fresh one.
  Collider& Load(const char* name) {
    SceneObject& load = Spawn(name);
    load.SetTag("Connect");
    return load.Add<BoxCollider>();
  }
  int Fades() { return static_cast<ScreenFadeState&>(engine().Fade()).StartedCount(); }
};

// The count goes 1, 2, 3 over three contacts. The fade and completion belong to reaching two: the
// first contact starts no fade, and the third still raises the count but starts nothing more.
TEST_F(Objectives_DetectRods, SecondPlacementCompletesAndAThirdDoesNothingMore) {
  DetectRods& a = AddZone("A");
  DetectRods& b = AddZone("B");
  EXPECT_EQ(DetectRods::countTotalTimes, 0);

  Collider& first = Load("Rods1");
  a.OnTriggerEnter(first);
  EXPECT_FALSE(a.Owner().Parent()->Require<MeshRenderer>().Enabled());
  EXPECT_TRUE(a.Actual->ActiveSelf());
  EXPECT_FALSE(first.Owner().ActiveSelf());
  EXPECT_EQ(Fades(), 0);

  b.OnTriggerEnter(Load("Rods2"));
  EXPECT_EQ(Fades(), 1);
  AdvanceSeconds(1.9);
  EXPECT_FALSE(Logged("Level Complete Fun"));
  AdvanceSeconds(0.2);
  EXPECT_TRUE(Logged("Level Complete Fun"));

  b.OnTriggerEnter(Load("Rods3"));
  EXPECT_EQ(DetectRods::countTotalTimes, 3);
  AdvanceSeconds(2.1);
  EXPECT_EQ(Fades(), 1);
  EXPECT_EQ(LogCount("Level Complete Fun"), 1);
}

// Counting is by contact, not by zone, so one zone can complete the level alone. Here the count
// runs 1, back to 0 when the late zone starts, then 1 and 2.
TEST_F(Objectives_DetectRods, CountIsOfContactsAndALateZoneResetsIt) {
  DetectRods& a = AddZone("A");
  SceneObject& hook = Spawn("Hook");
  hook.SetTag("Hand");
  a.OnTriggerEnter(hook.Add<BoxCollider>());
  EXPECT_EQ(DetectRods::countTotalTimes, 0) << "only hooked loads count";

  a.OnTriggerEnter(Load("Rods1"));
  AddZone("Late");
  EXPECT_EQ(DetectRods::countTotalTimes, 0);
  a.OnTriggerEnter(Load("Rods2"));
  // Without the reset this would have been the second placement and a fade would have started.
  EXPECT_EQ(Fades(), 0);
  a.OnTriggerEnter(Load("Rods3"));
  AdvanceSeconds(2.1);
  EXPECT_TRUE(Logged("Level Complete Fun"));
}

}  // namespace
}  // namespace sw::test
