// The pick-and-place zones: pick-ups put the load on the tool and switch the drop zone on; drop
// zones put the load in place and complete the level.
#include "engine/ScreenFadeState.h"
#include "flow/GameManager.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/Vehicle.h"
#include "objectives/BlockDropPlace.h"
#include "objectives/DetectFrame.h"
#include "objectives/DetectRoof.h"
#include "objectives/DropFrame.h"
#include "objectives/DropRoof.h"
#include "objectives/FenceDect.h"
#include "objectives/HutDropPlace.h"
#include "objectives/PlankJawDetect.h"
#include "objectives/PlankTrigger.h"
#include "objectives/Ponit.h"
#include "objectives/RoofPick.h"
#include "objectives/WoodFramePlacement.h"
#include "support/EngineFixture.h"

#include <functional>

namespace sw::test {
namespace {

// Completion is observed through this log text alone. If the logged wording changed, the checks
// that expect a completion would fail, but those that expect none would pass without testing
// anything.
constexpr const char* kComplete = "Level Complete Fun";

// A tool with its three load children, a hooked-load stand-in, the gameplay controller, and
// zones built on demand with every reference wired to a fresh object.
class Objectives_PickPlace : public EngineFixture {
 public:
  // Builds the shared stage before each test. The zones are left out because each test wires its
  // own and then steps a frame, so that their startup code has run before the first contact.
  void SetUp() override {
    EmptyScene();
    Spawn("GameManager").Add<GameManager>();
    tool = &Spawn("Tool");
    toolCollider = &tool->Add<BoxCollider>();
    // The spawn order fixes the child indices: Load0 is child 0 and Load2 is child 2. The tests
    // read the children by index, so a child added in front would shift what they check.
    for (const char* name : {"Load0", "Load1", "Load2"}) Hidden(name, tool);
    load = &Spawn("Load");
    loadCollider = &load->Add<BoxCollider>();
    StepFrames(1);
  }

  SceneObject& Hidden(const char* name, SceneObject* parent = nullptr) {
    SceneObject& o = Spawn(name, parent);
    o.SetActive(false);
    return o;
  }
  // The starting state is given by the caller, who picks the opposite of what the zone should
  // leave behind. A reference that already had its final state would make the later check pass
  // without any reaction.
  Ref<SceneObject> Wired(const char* name, bool active) {
    SceneObject& o = Spawn(name);
    o.SetActive(active);
    return Ref<SceneObject>(o);
  }
  // A zone object with a trigger box, a mesh renderer and a minimap marker.
  template <class T>
  T& Zone(const char* name) {
    // The box, renderer and marker go on before T, so they already exist when the zone script is
    // added. Zones that leave their marker or mesh alone get them too, which lets a test check
    // that these stay untouched.
    SceneObject& o = Spawn(name);
    o.Add<BoxCollider>().isTrigger = true;
    o.Add<MeshRenderer>();
    o.Add<MinimapMarker>();
    return o.Add<T>();
  }
  // Puts the tag on both the tool and the load, then returns the collider that would carry it: the
  // load's for "Connect" and "WoodBlock", otherwise the tool's. Tagged("Hand") gives the tool, for
  // example. The tags stay until the next call, so a test can touch again with toolCollider or
  // loadCollider without tagging first.
  Collider& Tagged(const char* tag) {
    tool->SetTag(tag);
    load->SetTag(tag);
    return std::string(tag) == "Connect" || std::string(tag) == "WoodBlock" ? *loadCollider
                                                                            : *toolCollider;
  }
  // Counts fades started, not fades finished, and keeps adding up through a test. The cast is
  // unchecked, so it relies on the fixture's engine using ScreenFadeState for its fade.
  int Fades() { return static_cast<ScreenFadeState&>(engine().Fade()).StartedCount(); }
  bool ChildShown(int index) const { return tool->Child(index).ActiveSelf(); }

  SceneObject* tool = nullptr;
  SceneObject* load = nullptr;
  BoxCollider* toolCollider = nullptr;
  BoxCollider* loadCollider = nullptr;
};

// Builds one zone of each kind; `accept` is the tag it reacts to.
struct ZoneCase {
  const char* name;
  const char* accept;
  // Returns the zone as a Script, so that one loop can send contacts to all the kinds. The builder
  // runs inside the loop, which means a row's objects do not exist while earlier rows are tested.
  std::function<Script&(Objectives_PickPlace&)> make;
};

// Each row goes through the same steps: build the zone, record the scene, touch it with foreign
// tags, wait, and compare. A last touch with the accepted tag must then make a difference,
// otherwise a badly wired zone would pass as one that ignores tags.
TEST_F(Objectives_PickPlace, OtherTagsChangeNothingInAnyZone) {
  auto self = this;
  const ZoneCase cases[] = {
      {"RoofPick", "Hand",
       [](auto& f) -> Script& {
         auto& z = f.template Zone<RoofPick>("RoofPick");
         z.roofHand = f.Wired("RoofHand", false);
         z.dropPoint = f.Wired("DropPoint", false);
         return z;
       }},
      {"DetectFrame", "Hand",
       [](auto& f) -> Script& {
         auto& z = f.template Zone<DetectFrame>("DetectFrame");
         z.droppoint = f.Wired("DropPoint", false);
         return z;
       }},
      {"PlankTrigger", "Hand",
       [](auto& f) -> Script& {
         auto& z = f.template Zone<PlankTrigger>("PlankTrigger");
         z.DropPlace = f.Wired("DropPlace", false);
         return z;
       }},
      {"PlankJawDetect", "Jaw",
       [](auto& f) -> Script& {
         auto& z = f.template Zone<PlankJawDetect>("PlankJawDetect");
         // The arrow starts on and the drop place off because this zone switches them in opposite
         // directions.
         z.Arrow = f.Wired("Arrow", true);
         z.DropPlace = f.Wired("DropPlace", false);
         return z;
       }},
      {"FenceDect", "Lifter",
       [](auto& f) -> Script& {
         auto& z = f.template Zone<FenceDect>("FenceDect");
         z.Arrow = f.Wired("Arrow", true);
         z.DropPlace = f.Wired("DropPlace", false);
         return z;
       }},
      {"DropRoof", "Hand",
       [](auto& f) -> Script& {
         auto& z = f.template Zone<DropRoof>("DropRoof");
         z.roofHand = f.Wired("RoofHand", true);
         z.dummyRoof = f.Wired("DummyRoof", false);
         return z;
       }},
      {"DropFrame", "Hand",
       [](auto& f) -> Script& {
         auto& z = f.template Zone<DropFrame>("DropFrame");
         z.blinkerObject = f.Wired("Blinker", true);
         z.ActualFrames = f.Wired("Frames", false);
         return z;
       }},
      {"DetectRoof", "Connect",
       [](auto& f) -> Script& {
         auto& z = f.template Zone<DetectRoof>("DetectRoof");
         z.RoofBlinker = f.Wired("Blinker", true);
         // This zone hides the blinker's mesh and leaves the object active, so the blinker needs a
         // renderer here, unlike the blinkers of the other rows.
         z.RoofBlinker->template Add<MeshRenderer>();
         return z;
       }},
      {"WoodFramePlacement", "Connect",
       [](auto& f) -> Script& {
         auto& z = f.template Zone<WoodFramePlacement>("WoodFramePlacement");
         z.Blinker = f.Wired("Blinker", true);
         return z;
       }},
      {"BlockDropPlace", "WoodBlock",
       [](auto& f) -> Script& {
         auto& z = f.template Zone<BlockDropPlace>("BlockDropPlace");
         z.WoodenBlock = f.Wired("Block", false);
         return z;
       }},
      {"HutDropPlace", "WoodBlock",
       [](auto& f) -> Script& {
         auto& z = f.template Zone<HutDropPlace>("HutDropPlace");
         z.PlaceObject = f.Wired("Piece", false);
         z.AnimCam = f.Wired("AnimCam", false);
         // With the camera in use, the accepted contact switches AnimCam on as well; with false it
         // would stay off.
         z.useCamera = true;
         return z;
       }},
  };
  // A snapshot of everything a zone may switch: active flags and enabled flags in the scene.
  auto snapshot = [self] {
    // Entries are compared by position, so two snapshots match only if the same objects are
    // visited in the same order. Nothing may be spawned between them. An object adds its active
    // flag, one entry for each component, and one more if it has a marker.
    std::vector<int> state;
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
      state.push_back(o.ActiveSelf());
      for (const auto& c : o.Components()) state.push_back(c->Enabled());
      if (auto* marker = o.Get<MinimapMarker>()) state.push_back(marker->Removed());
      // Children are visited even under an inactive parent, so a change to something that is
      // currently hidden still shows up in the comparison.
      for (const auto& child : o.Children()) walk(*child);
    };
    for (const auto& root : self->engine().ActiveScene().Roots()) walk(*root);
    return state;
  };
  for (const ZoneCase& row : cases) {
    SCOPED_TRACE(row.name);
    Script& zone = row.make(*this);
    // Startup changes have to land before the baseline is taken, or they would be mistaken for a
    // reaction to a contact.
    StepFrames(1);
    const auto before = snapshot();
    // Fades and completions are compared with their counts at this point and not with zero,
    // because the accepted contact that ends each row may already have added to both.
    const int fades = Fades();
    const int completions = LogCount(kComplete);
    // "hand" differs from the accepted "Hand" by case alone, so a comparison that ignored case
    // would be caught here.
    for (const char* tag : {"Player", "Untagged", "hand", "HumanPlayer"}) {
      zone.OnTriggerEnter(Tagged(tag));
      // The load's and the tool's tag alike; a zone must not react to either.
      zone.OnTriggerEnter(*toolCollider);
    }
    // Five seconds is longer than the longest completion wait tested here, the block drop's four,
    // so a delayed reaction would also show.
    AdvanceSeconds(5);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(Fades(), fades);
    EXPECT_EQ(LogCount(kComplete), completions);
    // The accepted tag does react, so the table holds zones that work.
    zone.OnTriggerEnter(Tagged(row.accept));
    // The snapshot holds no tags and no time has passed since the contact, so the difference must
    // come from the zone's own immediate switching and not from the retagging.
    EXPECT_NE(snapshot(), before);
    // Put the shared tool and load back for the next row.
    for (int i = 0; i < 3; ++i) tool->Child(i).SetActive(false);
    load->SetActive(true);
    // Objects of finished rows stay in the scene and appear in both snapshots of later rows. They
    // do no harm there as long as they no longer change, which is why the spent zone is switched
    // off and its wait is run out.
    zone.Owner().SetActive(false);
    AdvanceSeconds(5);  // lets a pending completion of this row pass
  }
}

struct PickCase {
  const char* name;
  const char* tag;
  int child;       // tool child shown, or -1 for the roof
  bool hasMarker;  // removes its own minimap marker
  bool hasArrow;   // switches its arrow off
};

// Checks what the five pick-ups have in common from one table, with the differences as columns:
// which child appears, whether the marker is removed and whether an arrow goes off.
TEST_F(Objectives_PickPlace, APickUpShowsTheLoadSwitchesTheDropZoneOnAndGoes) {
  const PickCase cases[] = {
      {"RoofPick", "Hand", -1, true, false},    {"DetectFrame", "Hand", 1, true, false},
      {"PlankTrigger", "Hand", 2, true, false}, {"PlankJawDetect", "Jaw", 0, false, true},
      {"FenceDect", "Lifter", 2, false, true},
  };
  for (const PickCase& row : cases) {
    SCOPED_TRACE(row.name);
    for (int i = 0; i < 3; ++i) tool->Child(i).SetActive(false);
    // All three objects are made for each row even if the zone takes just one or two. Those left
    // unwired act as controls that must keep their starting state.
    Ref<SceneObject> drop = Wired("Drop", false);
    Ref<SceneObject> arrow = Wired("Arrow", true);
    Ref<SceneObject> roof = Wired("RoofHand", false);
    Script* zone = nullptr;
    // Copied into a string so that == compares the text. Comparing the two char pointers would
    // compare addresses.
    const std::string name = row.name;
    if (name == "RoofPick") {
      auto& z = Zone<RoofPick>(row.name);
      z.roofHand = roof;
      z.dropPoint = drop;
      zone = &z;
    } else if (name == "DetectFrame") {
      auto& z = Zone<DetectFrame>(row.name);
      z.droppoint = drop;
      zone = &z;
    } else if (name == "PlankTrigger") {
      auto& z = Zone<PlankTrigger>(row.name);
      z.DropPlace = drop;
      zone = &z;
    } else if (name == "PlankJawDetect") {
      auto& z = Zone<PlankJawDetect>(row.name);
      z.DropPlace = drop;
      z.Arrow = arrow;
      zone = &z;
    } else {
      auto& z = Zone<FenceDect>(row.name);
      z.DropPlace = drop;
      z.Arrow = arrow;
      zone = &z;
    }
    StepFrames(1);
    zone->OnTriggerEnter(Tagged(row.tag));
    if (row.child >= 0) {
      EXPECT_TRUE(ChildShown(row.child));
      // Exactly one child may be on. A zone that showed its load without leaving the other two
      // hidden would fail here.
      for (int i = 0; i < 3; ++i) {
        if (i != row.child) {
          EXPECT_FALSE(ChildShown(i)) << "child " << i;
        }
      }
    } else {
      EXPECT_TRUE(roof->ActiveSelf());
    }
    EXPECT_TRUE(drop->ActiveSelf());
    EXPECT_EQ(zone->Owner().Require<MinimapMarker>().Removed(), row.hasMarker);
    // For RoofPick hasArrow is false, so the arrow must still be on; for FenceDect it is true, so
    // the arrow must be off.
    EXPECT_EQ(arrow->ActiveSelf(), !row.hasArrow);
    EXPECT_FALSE(zone->Owner().ActiveSelf());
    AdvanceSeconds(5);
    EXPECT_FALSE(Logged(kComplete)) << "a pick-up never completes";
  }
}

// Picked is set before the first frame, as an authored value would be. The zone must keep it
// through startup and then refuse even the accepted tag.
TEST_F(Objectives_PickPlace, APickUpAuthoredAsPickedNeverReacts) {
  auto& plank = Zone<PlankTrigger>("PlankTrigger");
  plank.DropPlace = Wired("PlankDrop", false);
  plank.Picked = true;
  auto& fence = Zone<FenceDect>("FenceDect");
  fence.DropPlace = Wired("FenceDrop", false);
  fence.Arrow = Wired("Arrow", true);
  fence.Picked = true;
  StepFrames(1);
  plank.OnTriggerEnter(Tagged("Hand"));
  fence.OnTriggerEnter(Tagged("Lifter"));
  // Both zones would show child 2, so this one check covers the two contacts.
  EXPECT_FALSE(ChildShown(2));
  EXPECT_FALSE(plank.DropPlace->ActiveSelf());
  EXPECT_FALSE(fence.DropPlace->ActiveSelf());
  EXPECT_TRUE(fence.Arrow->ActiveSelf());
  EXPECT_TRUE(plank.Owner().ActiveSelf());
  EXPECT_TRUE(fence.Owner().ActiveSelf());
}

TEST_F(Objectives_PickPlace, TheFrameDropAcceptsOnlyTheFirstContactAndCompletesAfterTwoSeconds) {
  auto& zone = Zone<DropFrame>("DropFrame");
  zone.blinkerObject = Wired("Blinker", true);
  zone.ActualFrames = Wired("Frames", false);
  StepFrames(1);
  tool->Child(1).SetActive(true);
  zone.OnTriggerEnter(Tagged("Hand"));
  EXPECT_FALSE(ChildShown(1));
  EXPECT_TRUE(zone.ActualFrames->ActiveSelf());
  EXPECT_FALSE(zone.blinkerObject->ActiveSelf());
  EXPECT_EQ(engine().Fade().CurrentPhase(), ScreenFade::Phase::In);

  AdvanceSeconds(1);
  tool->Child(1).SetActive(true);  // a second frame on the tool stays there
  zone.OnTriggerEnter(*toolCollider);
  EXPECT_TRUE(ChildShown(1));
  AdvanceSeconds(0.9);
  EXPECT_FALSE(Logged(kComplete));
  AdvanceSeconds(0.2);
  EXPECT_TRUE(Logged(kComplete));
  // Runs to about 5 seconds, past the point where a wait begun by the second contact would have
  // ended, so a second fade or completion would have been counted.
  AdvanceSeconds(3);
  EXPECT_EQ(Fades(), 1);
  EXPECT_EQ(LogCount(kComplete), 1);
  EXPECT_TRUE(zone.Owner().ActiveSelf()) << "a completing zone stays";
}

// Unlike the frame drop, this zone has no first-contact guard. Contacts at 0 and 1 second start
// two fades whose waits end at about 2 and 3 seconds, yet the completion is logged once.
TEST_F(Objectives_PickPlace, TheRoofDropRepeatsOnEveryContactAndTheLevelCompletesOnce) {
  auto& zone = Zone<DropRoof>("DropRoof");
  zone.roofHand = Wired("RoofHand", true);
  zone.dummyRoof = Wired("DummyRoof", false);
  StepFrames(1);
  zone.OnTriggerEnter(Tagged("Hand"));
  EXPECT_FALSE(zone.Owner().Require<MeshRenderer>().Enabled());
  EXPECT_FALSE(zone.roofHand->ActiveSelf());
  EXPECT_TRUE(zone.dummyRoof->ActiveSelf());

  AdvanceSeconds(1);
  // Both objects go back to their state before the drop, so that the second contact has something
  // visible to change.
  zone.roofHand->SetActive(true);
  zone.dummyRoof->SetActive(false);
  zone.OnTriggerEnter(*toolCollider);
  EXPECT_FALSE(zone.roofHand->ActiveSelf());
  EXPECT_TRUE(zone.dummyRoof->ActiveSelf());
  EXPECT_EQ(Fades(), 2);
  AdvanceSeconds(4);
  EXPECT_EQ(LogCount(kComplete), 1);
}

TEST_F(Objectives_PickPlace, HookedLoadDropsHideTheLoadAndCompleteUnderAFade) {
  auto& roofZone = Zone<DetectRoof>("DetectRoof");
  roofZone.RoofBlinker = Wired("RoofBlinker", true);
  auto& blinkerMesh = roofZone.RoofBlinker->Add<MeshRenderer>();
  StepFrames(1);
  roofZone.OnTriggerEnter(Tagged("Connect"));
  EXPECT_FALSE(load->ActiveSelf());
  EXPECT_FALSE(blinkerMesh.Enabled());
  EXPECT_TRUE(roofZone.RoofBlinker->ActiveSelf()) << "only the outline's mesh hides";
  EXPECT_TRUE(roofZone.Owner().Require<MeshRenderer>().Enabled());
  // The wait is bracketed from both sides: nothing at 1.9 seconds, completion by 2.1. The 0.2
  // second gap leaves room for frame rounding.
  AdvanceSeconds(1.9);
  EXPECT_FALSE(Logged(kComplete));
  AdvanceSeconds(0.2);
  EXPECT_TRUE(Logged(kComplete));
  EXPECT_EQ(Fades(), 1);
}

TEST_F(Objectives_PickPlace, TheWoodFrameZoneShowsItsOwnMeshAsTheFrameInPlace) {
  auto& zone = Zone<WoodFramePlacement>("WoodFramePlacement");
  zone.Blinker = Wired("Blinker", true);
  auto& mesh = zone.Owner().Require<MeshRenderer>();
  // The mesh must start off because here the contact turns it on, the reverse of the roof and
  // block drops, which hide their own mesh.
  mesh.SetEnabled(false);
  StepFrames(1);
  zone.OnTriggerEnter(Tagged("Connect"));
  EXPECT_FALSE(load->ActiveSelf());
  EXPECT_TRUE(mesh.Enabled());
  EXPECT_FALSE(zone.Blinker->ActiveSelf());
  AdvanceSeconds(2.1);
  EXPECT_TRUE(Logged(kComplete));
  EXPECT_EQ(Fades(), 1);
}

TEST_F(Objectives_PickPlace, TheBlockDropTakesOneBlockAndCompletesFourSecondsLaterWithoutAFade) {
  auto& zone = Zone<BlockDropPlace>("BlockDropPlace");
  zone.WoodenBlock = Wired("Block", false);
  StepFrames(1);
  zone.OnTriggerEnter(Tagged("WoodBlock"));
  EXPECT_TRUE(zone.Picked);
  EXPECT_FALSE(zone.Owner().Require<BoxCollider>().Enabled());
  EXPECT_FALSE(zone.Owner().Require<MeshRenderer>().Enabled());
  EXPECT_FALSE(load->ActiveSelf());
  EXPECT_TRUE(zone.WoodenBlock->ActiveSelf());

  load->SetActive(true);
  // The contact is called directly, so the disabled collider cannot hold it back. The refusal has
  // to come from the zone's own state, and the load staying active shows it.
  zone.OnTriggerEnter(*loadCollider);
  EXPECT_TRUE(load->ActiveSelf()) << "a second block is not taken";
  AdvanceSeconds(3.9);
  EXPECT_FALSE(Logged(kComplete));
  AdvanceSeconds(0.2);
  EXPECT_EQ(LogCount(kComplete), 1);
  EXPECT_EQ(Fades(), 0);
}

TEST_F(Objectives_PickPlace, TheHutDropPlacesThePieceWithoutCompleting) {
  for (bool useCamera : {false, true}) {
    SCOPED_TRACE(useCamera ? "with camera" : "without camera");
    // The first pass hid the load, so it is shown again before the second. Both zones stay in the
    // scene, and the wait after the loop covers them together.
    load->SetActive(true);
    auto& zone = Zone<HutDropPlace>("HutDropPlace");
    zone.PlaceObject = Wired("Piece", false);
    zone.AnimCam = Wired("AnimCam", false);
    zone.useCamera = useCamera;
    StepFrames(1);
    zone.OnTriggerEnter(Tagged("WoodBlock"));
    EXPECT_EQ(zone.AnimCam->ActiveSelf(), useCamera);
    EXPECT_FALSE(zone.Owner().Require<MeshRenderer>().Enabled());
    EXPECT_FALSE(zone.Owner().Require<BoxCollider>().Enabled());
    EXPECT_TRUE(zone.PlaceObject->ActiveSelf());
    EXPECT_FALSE(load->ActiveSelf());
  }
  AdvanceSeconds(5);
  EXPECT_FALSE(Logged(kComplete));
}

// Only scaled time counts towards the wait. One second before the pause and 0.9 after it make 1.9,
// still short of two, although 6.9 seconds were advanced in all; the last 0.2 brings the
// completion.
TEST_F(Objectives_PickPlace, APauseHoldsTheCompletionWait) {
  auto& zone = Zone<DropRoof>("DropRoof");
  zone.roofHand = Wired("RoofHand", true);
  zone.dummyRoof = Wired("DummyRoof", false);
  StepFrames(1);
  zone.OnTriggerEnter(Tagged("Hand"));
  AdvanceSeconds(1);
  engine().SetTimeScale(0);
  AdvanceSeconds(5);
  engine().SetTimeScale(1);
  AdvanceSeconds(0.9);
  EXPECT_FALSE(Logged(kComplete));
  AdvanceSeconds(0.2);
  EXPECT_TRUE(Logged(kComplete));
}

TEST_F(Objectives_PickPlace, PonitClearsItsFlagBeforeItsFirstFrame) {
  auto& point = Spawn("Point").Add<Ponit>();
  point.Assigned = true;
  StepFrames(1);
  EXPECT_FALSE(point.Assigned);
}

// Real contacts through the physics world: a tool moved by a script into the zones.
class Objectives_PickPlaceContacts : public Objectives_PickPlace {
 protected:
  // Moves the object in equal steps and runs one fixed-step frame after each, so that physics sees
  // the positions in between. From -10 to 0 in 20 steps that is 0.5 units a frame; a single jump
  // could pass over a zone. The count starts at 1, so the last step lands exactly on the target.
  void Slide(SceneObject& o, Vec3 to, int steps) {
    const Vec3 from = o.Position();
    for (int i = 1; i <= steps; ++i) {
      o.SetPosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      engine().Frame(Engine::kFixedStep);
    }
  }
};

// Chains two zones the way a level does: the drop zone starts off and is itself the pick-up's drop
// point, so its contact can happen only after the pick-up has switched it on.
TEST_F(Objectives_PickPlaceContacts, AToolCarriesAFrameFromItsPickUpToItsDropZone) {
  tool->SetTag("Hand");
  tool->SetPosition(Vec3(-10, 0, 0));
  auto& pick = Zone<DetectFrame>("FramePick");
  auto& drop = Zone<DropFrame>("FrameDrop");
  pick.Owner().SetPosition(Vec3(0, 0, 0));
  drop.Owner().SetPosition(Vec3(10, 0, 0));
  drop.Owner().SetActive(false);
  pick.droppoint = Ref<SceneObject>(drop.Owner());
  drop.blinkerObject = Wired("Blinker", true);
  drop.ActualFrames = Wired("Frames", false);
  StepFrames(2);

  Slide(*tool, Vec3(0, 0, 0), 20);
  EXPECT_TRUE(ChildShown(1));
  EXPECT_TRUE(drop.Owner().ActiveSelf());
  EXPECT_FALSE(pick.Owner().ActiveSelf());
  // Back and forth over the spent pick-up changes nothing.
  tool->Child(1).SetActive(false);
  Slide(*tool, Vec3(-5, 0, 0), 10);
  Slide(*tool, Vec3(0, 0, 0), 10);
  EXPECT_FALSE(ChildShown(1));

  tool->Child(1).SetActive(true);
  Slide(*tool, Vec3(10, 0, 0), 20);
  EXPECT_FALSE(ChildShown(1));
  EXPECT_TRUE(drop.ActualFrames->ActiveSelf());
  AdvanceSeconds(2.1);
  EXPECT_EQ(LogCount(kComplete), 1);
}

// The arrow comes after the picked flag, the load and the drop place but before the zone switches
// itself off. Leaving it unwired therefore shows where the contact stops and that the earlier
// steps are not undone.
TEST_F(Objectives_PickPlaceContacts, AMissingReferenceEndsTheContactAndKeepsTheStepsTaken) {
  tool->SetTag("Lifter");
  tool->SetPosition(Vec3(-10, 0, 0));
  auto& fence = Zone<FenceDect>("FencePick");
  fence.DropPlace = Wired("FenceDrop", false);  // the arrow is left unwired
  StepFrames(2);
  Slide(*tool, Vec3(0, 0, 0), 20);
  EXPECT_TRUE(fence.Picked);
  EXPECT_TRUE(ChildShown(2));
  EXPECT_TRUE(fence.DropPlace->ActiveSelf());
  EXPECT_TRUE(fence.Owner().ActiveSelf()) << "the steps after the missing arrow do not run";
  // Stops the test here if there is no error, since back() on an empty list is undefined.
  ASSERT_FALSE(engine().ContentErrors().empty());
  // The object is named "FencePick", so the match must come from the script's type name in the
  // message.
  EXPECT_NE(engine().ContentErrors().back().find("FenceDect"), std::string::npos);
}

}  // namespace
}  // namespace sw::test
