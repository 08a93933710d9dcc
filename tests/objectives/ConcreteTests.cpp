/*
 * Checks what the concrete-delivery zones do to the truck, cameras, controls and fill images when
 * the truck arrives. The tests hand the truck's collider to a zone directly, then advance time and
 * look just before and just after the 2 s delays. A shared fixture builds the truck and the zone;
 * two derived ones add a drop component, wire its references and run one frame so its start-up is
 * done before the first contact. Screen fades and the level-complete log line are counted to tell
 * a repeated contact or press from a repeated completion.
 */
#include "engine/ScreenFadeState.h"
#include "flow/GameManager.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/Ui.h"
#include "host/Vehicle.h"
#include "objectives/CompleteLevel.h"
#include "objectives/DropVehicle.h"
#include "objectives/DropVehiclel8.h"
#include "objectives/level8fillbar.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

// A truck whose "Player" collider sits two levels below its root, and a zone placed off the
// origin, turned, with a marker mesh child, a bare child and a last piece that goes on arrival.
class Objectives_Concrete : public EngineFixture {
 protected:
  void SetUp() override {
    EmptyScene();
    Spawn("GameManager").Add<GameManager>();
    truck = &Spawn("Truck");
    body = &truck->Add<Rigidbody>();
    controller = &truck->Add<VehicleController>();
    // Input starts switched on so that a zone locking the truck makes a visible change.
    controller->SetAcceptInput(true);
    SceneObject& chassis = Spawn("Chassis", truck);
    SceneObject& hull = Spawn("Hull", &chassis);
    // The tag sits on the hull, while the body and controller are on the root, so a zone has to
    // climb from the collider it is given to reach them.
    hull.SetTag("Player");
    hull.SetLocalPosition(Vec3(0, 0.5f, 0));
    hullCollider = &hull.Add<BoxCollider>();
    truck->SetPosition(Vec3(1, 0, -2));

    zone = &Spawn("Zone");
    zone->SetPosition(Vec3(4, 0, 6));
    zone->SetEulerAngles(Vec3(0, 90, 0));
    // Contacts are handed to the zone directly: a trigger of its own would see the truck again
    // once it is placed on the zone.
    ring = &Spawn("Ring", zone).Add<MeshRenderer>();
    Spawn("Empty", zone);
    // Spawned after its siblings because a zone hides its last child on arrival; a child added
    // later would take its place.
    last = &Spawn("Arrow", zone);
    last->Add<MeshRenderer>();

    rig = &Object("Rig", true);
    stream = &Object("Stream", false);
  }
  SceneObject& Object(const char* name, bool active) {
    SceneObject& o = Spawn(name);
    o.SetActive(active);
    return o;
  }
  // The count runs from the start of the test, so checks compare totals: a second fade reads as 2.
  int Fades() { return static_cast<ScreenFadeState&>(engine().Fade()).StartedCount(); }

  SceneObject *truck = nullptr, *zone = nullptr, *last = nullptr, *rig = nullptr, *stream = nullptr;
  Rigidbody* body = nullptr;
  VehicleController* controller = nullptr;
  BoxCollider* hullCollider = nullptr;
  MeshRenderer* ring = nullptr;
};

class Objectives_DropVehicle : public Objectives_Concrete {
 protected:
  void SetUp() override {
    // Must come first: the lines below use the zone, rig and stream it creates.
    Objectives_Concrete::SetUp();
    drop = &zone->Add<DropVehicle>();
    drop->MixerControls = Ref<SceneObject>(Object("MixerControls", false));
    drop->SideCamera = Ref<SceneObject>(Object("SideCamera", false));
    drop->RigCamera = Ref<SceneObject>(rig);
    drop->ConcreteParticles = Ref<SceneObject>(stream);
    SceneObject& panel = Object("FillPanel", false);
    drop->FillImageParent = Ref<SceneObject>(panel);
    fill = &Spawn("Fill", &panel).Add<Image>();
    // Any value but 0 would do; it lets the test see that start-up empties the image.
    fill->SetFillAmount(0.6f);
    drop->FillImage = Ref<Image>(fill);
    concrete = &Spawn("Concrete");
    concrete->SetPosition(Vec3(3, 18, 7));
    drop->Concrete = Ref<SceneObject>(concrete);
    StepFrames(1);
  }
  DropVehicle* drop = nullptr;
  Image* fill = nullptr;
  SceneObject* concrete = nullptr;
};

// The truck is stopped, placed and turned on contact, but the cameras and pour controls switch 2 s
// later: not at 1.9 s, done at 2.1 s.
TEST_F(Objectives_DropVehicle, ArrivalParksAndLocksTheTruckThenShowsThePourControls) {
  EXPECT_EQ(fill->FillAmount(), 0);
  drop->OnTriggerEnter(*hullCollider);
  EXPECT_EQ(Fades(), 1);
  EXPECT_FALSE(ring->Enabled());
  EXPECT_FALSE(last->ActiveSelf());
  EXPECT_FALSE(controller->AcceptsInput());
  EXPECT_EQ(body->constraints, kFreezeAll);
  EXPECT_EQ(truck->Position(), zone->Position());
  EXPECT_TRUE(SamePosition(truck->EulerAngles(), zone->EulerAngles()));

  AdvanceSeconds(1.9);
  EXPECT_FALSE(drop->MixerControls->ActiveSelf());
  AdvanceSeconds(0.2);
  EXPECT_TRUE(drop->MixerControls->ActiveSelf());
  EXPECT_TRUE(drop->FillImageParent->ActiveSelf());
  EXPECT_TRUE(drop->SideCamera->ActiveSelf());
  EXPECT_FALSE(rig->ActiveSelf());

  // Full throttle moves nothing: the truck is frozen and deaf.
  controller->throttleButton = 1;
  AdvanceSeconds(1);
  EXPECT_TRUE(SamePosition(truck->Position(), zone->Position()));
}

// The presses come at 0 s and 1 s and each runs its own sequence. The first lifts the concrete
// from 18 to 21.5 by 2.01 s, fades just after and completes about 2 s later. The second runs a
// second behind, so it adds a fade, but its completion is ignored.
TEST_F(Objectives_DropVehicle, TwoPressesPourTwiceAndTheFirstCompletionWins) {
  drop->MixtureFunction();
  EXPECT_TRUE(stream->ActiveSelf());
  AdvanceSeconds(1);
  drop->MixtureFunction();
  AdvanceSeconds(1.01);
  EXPECT_TRUE(SamePosition(concrete->Position(), Vec3(3, 21.5f, 7)));
  EXPECT_EQ(Fades(), 0) << "the fade follows the jump by 0.02 s";
  AdvanceSeconds(0.05);
  EXPECT_EQ(Fades(), 1);
  AdvanceSeconds(1.9);
  EXPECT_FALSE(Logged("Level Complete Fun"));
  AdvanceSeconds(0.1);
  EXPECT_TRUE(Logged("Level Complete Fun"));
  AdvanceSeconds(1.1);
  EXPECT_EQ(Fades(), 2);
  EXPECT_EQ(LogCount("Level Complete Fun"), 1);
}

class Objectives_DropVehiclel8 : public Objectives_Concrete {
 protected:
  void SetUp() override {
    Objectives_Concrete::SetUp();
    drop = &zone->Add<DropVehiclel8>();
    // The objects start in the opposite state to the one expected after the drop, so a switch that
    // did not happen shows up.
    drop->Forward = Ref<SceneObject>(Object("Forward", true));
    drop->BreakButton = Ref<SceneObject>(Object("Brake", true));
    drop->ConcreteParticles = Ref<SceneObject>(stream);
    drop->SimpleCamera = Ref<SceneObject>(Object("SimpleCamera", false));
    drop->RigCamera = Ref<SceneObject>(rig);
    drop->MixtureExtension = Ref<SceneObject>(Object("Extension", false));
    SceneObject& panel = Object("FillBar", false);
    drop->fillImage = Ref<SceneObject>(panel);
    fill = &Spawn("Fill", &panel).Add<Image>();
    fill->SetFillAmount(0.5f);
    StepFrames(1);
  }
  DropVehiclel8* drop = nullptr;
  Image* fill = nullptr;
};

TEST_F(Objectives_DropVehiclel8, HeldForTwoSecondsThenPlacedAndReleasedPouring) {
  EXPECT_EQ(fill->FillAmount(), 0);
  // Switched off first to show that this zone turns input on, unlike the other drop zone. It is
  // the freeze that holds the truck during the wait.
  controller->SetAcceptInput(false);
  drop->OnTriggerEnter(*hullCollider);
  EXPECT_TRUE(controller->AcceptsInput());
  EXPECT_EQ(body->constraints, kFreezeAll);
  EXPECT_FALSE(last->ActiveSelf());
  controller->throttleButton = 1;
  AdvanceSeconds(1.9);
  EXPECT_TRUE(SamePosition(truck->Position(), Vec3(1, 0, -2))) << "frozen under input";

  // The throttle is let go before the freeze ends, or the truck would drive off before its
  // position is compared. The small tolerance below allows for the physics steps that follow the
  // release.
  controller->throttleButton = 0;
  AdvanceSeconds(0.12);
  EXPECT_EQ(body->constraints, kFreezeNone);
  EXPECT_TRUE(SamePosition(truck->EulerAngles(), zone->EulerAngles()));
  EXPECT_NEAR(glm::distance(truck->Position(), zone->Position()), 0, 0.05);
  for (const auto* shown :
       {drop->fillImage.Get(), stream, drop->SimpleCamera.Get(), drop->MixtureExtension.Get()})
    EXPECT_TRUE(shown->ActiveSelf()) << shown->Name();
  for (const auto* hidden : {rig, drop->Forward.Get(), drop->BreakButton.Get()})
    EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name();

  controller->throttleButton = 1;
  AdvanceSeconds(1);
  EXPECT_GT(glm::distance(truck->Position(), zone->Position()), 0.3) << "drivable again";
}

// The tag contains "Player" without being equal to it, so a partial match would fail here. Three
// seconds outlast the zones' 2 s delays.
TEST_F(Objectives_Concrete, OtherTagsChangeNoZone) {
  auto& drop = zone->Add<DropVehicle>();
  auto& bar = Spawn("Bar").Add<level8fillbar>();
  bar.fillBar = Ref<Image>(Spawn("Fill").Add<Image>());
  auto& end = Spawn("End").Add<CompleteLevel>();
  hullCollider->Owner().SetTag("HumanPlayer");
  drop.OnTriggerEnter(*hullCollider);
  bar.OnTriggerEnter(*hullCollider);
  end.OnTriggerEnter(*hullCollider);
  AdvanceSeconds(3);
  EXPECT_EQ(Fades(), 0);
  EXPECT_TRUE(last->ActiveSelf());
  EXPECT_TRUE(controller->AcceptsInput());
  EXPECT_EQ(bar.fillBar->FillAmount(), 0);
}

// Ten contacts of 0.1 fill the bar and the eleventh leaves it at 1. Tenths are not exact in
// floating point, hence the tolerant comparison.
TEST_F(Objectives_Concrete, FillBarStepsByTenthsUpToFullAndALateZoneEmptiesIt) {
  Image& fill = Spawn("Fill").Add<Image>();
  auto& bar = Spawn("Bar").Add<level8fillbar>();
  bar.fillBar = Ref<Image>(fill);
  StepFrames(1);
  for (int i = 0; i < 10; ++i) bar.OnTriggerEnter(*hullCollider);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
  bar.OnTriggerEnter(*hullCollider);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);

  SceneObject& late = Spawn("LateBar");
  late.SetActive(false);
  late.Add<level8fillbar>().fillBar = Ref<Image>(fill);
  // Start-up empties the image it is given, even one that another zone has already filled, so
  // activating a zone late wipes the progress.
  late.SetActive(true);
  StepFrames(1);
  EXPECT_EQ(fill.FillAmount(), 0);
}

TEST_F(Objectives_Concrete, TheEndZoneCompletesWhateverTheFillAndStopsTheStream) {
  auto& end = Spawn("End").Add<CompleteLevel>();
  end.concreteParticles = Ref<SceneObject>(stream);
  stream->SetActive(true);
  end.OnTriggerEnter(*hullCollider);
  AdvanceSeconds(1.9);
  EXPECT_TRUE(stream->ActiveSelf());
  AdvanceSeconds(0.2);
  EXPECT_FALSE(stream->ActiveSelf());
  EXPECT_TRUE(Logged("Level Complete Fun"));
  // A second contact after completion runs the sequence again, so the fades reach 2 while the
  // completion message stays at one.
  end.OnTriggerEnter(*hullCollider);
  AdvanceSeconds(2.1);
  EXPECT_EQ(Fades(), 2);
  EXPECT_EQ(LogCount("Level Complete Fun"), 1);
}

}  // namespace
}  // namespace sw::test
