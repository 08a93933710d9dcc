/*
 * Checks the small scripts that change how a working tool looks and behaves. Start and stop calls
 * swap the still and moving parts and, for the cleaner and the mixer, change the drag of the
 * vehicle's Rigidbody. Contact scripts are called directly with a collider or an object, so no
 * physics contact is needed. The timed effects and the turning parts are then followed through
 * game time, including a frame at time scale 0.
 */
#include "host/Physics.h"
#include "host/Rendering.h"
#include "machines/CementParticleCollision.h"
#include "machines/Cleaning.h"
#include "machines/Drilling.h"
#include "machines/MixtureUnloadingController.h"
#include "machines/ObjectRotator.h"
#include "machines/RoadCleanerMechanism.h"
#include "machines/WheelMover.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

class Machines_ToolEffects : public EngineFixture {
 protected:
  void SetUp() override { EmptyScene(); }
  SceneObject& Hidden(const char* name, SceneObject* parent = nullptr) {
    SceneObject& o = Spawn(name, parent);
    o.SetActive(false);
    return o;
  }
};

TEST_F(Machines_ToolEffects, StartAndStopSwapTheToolsLookAndBrakeTheVehicle) {
  // The bulldozer gets no Rigidbody, so drilling only swaps the rods here; braking is checked on
  // the other two vehicles.
  SceneObject& dozer = Spawn("Bulldozer");
  auto& drill = dozer.Add<Drilling>();
  drill.staticRod = Ref<SceneObject>(Spawn("StaticRod"));
  drill.DrilRod = Ref<SceneObject>(Hidden("DrillRod"));
  drill.Startdrilling();
  EXPECT_FALSE(drill.staticRod->ActiveSelf());
  EXPECT_TRUE(drill.DrilRod->ActiveSelf());
  drill.stopDrilling();
  EXPECT_TRUE(drill.staticRod->ActiveSelf());
  EXPECT_FALSE(drill.DrilRod->ActiveSelf());

  SceneObject& cleaner = Spawn("RoadCleaner");
  auto& cleanerBody = cleaner.Add<Rigidbody>();
  auto& brush = cleaner.Add<Cleaning>();
  brush.staticRod = Ref<SceneObject>(Spawn("Brush"));
  brush.RotRod = Ref<SceneObject>(Hidden("TurningBrush"));
  brush.Dust = Ref<SceneObject>(Hidden("BrushDust"));
  brush.StartCleaning();
  EXPECT_FALSE(brush.staticRod->ActiveSelf());
  EXPECT_TRUE(brush.RotRod->ActiveSelf());
  EXPECT_TRUE(brush.Dust->ActiveSelf());
  // Braking is done through drag: 1.5 while brushing and 5 while pouring. Both stops write 0.05.
  EXPECT_FLOAT_EQ(cleanerBody.drag, 1.5f);
  brush.stopCleaning();
  EXPECT_TRUE(brush.staticRod->ActiveSelf());
  EXPECT_FALSE(brush.RotRod->ActiveSelf());
  EXPECT_FALSE(brush.Dust->ActiveSelf());
  EXPECT_FLOAT_EQ(cleanerBody.drag, 0.05f);

  SceneObject& truck = Spawn("MixerTruck");
  auto& truckBody = truck.Add<Rigidbody>();
  auto& pour = truck.Add<MixtureUnloadingController>();
  SceneObject& drum = Spawn("Drum", &truck);
  auto& drumAnimator = drum.Add<Animator>();
  // Switched off beforehand so that the start call has to be what enables the drum's animation.
  drumAnimator.SetEnabled(false);
  pour.cylinder = Ref<SceneObject>(drum);
  pour.mud = Ref<SceneObject>(Hidden("Stream", &truck));
  pour.startUnload();
  EXPECT_TRUE(drumAnimator.Enabled());
  EXPECT_TRUE(pour.mud->ActiveSelf());
  EXPECT_FLOAT_EQ(truckBody.drag, 5.0f);
  pour.StopUnload();
  EXPECT_FALSE(drumAnimator.Enabled());
  EXPECT_FALSE(pour.mud->ActiveSelf());
  EXPECT_FLOAT_EQ(truckBody.drag, 0.05f);
}

TEST_F(Machines_ToolEffects,
       SweepingRemovesRubbishAndStopsEachEffectThreeSecondsAfterItsFirstContact) {
  SceneObject& cleaner = Spawn("RoadCleaner");
  SceneObject& dustEffect = Hidden("DustEffect", &cleaner);
  SceneObject& rubbishEffect = Hidden("RubbishEffect", &cleaner);
  auto& sweeper = cleaner.Add<RoadCleanerMechanism>();
  // Returns the collider because that is what the trigger handler takes; the object that owns it
  // carries the tag and is the one removed.
  auto piece = [&](const char* name, const char* tag) -> BoxCollider& {
    SceneObject& o = Spawn(name);
    o.SetTag(tag);
    return o.Add<BoxCollider>();
  };

  BoxCollider& kerb = piece("Kerb", "Untagged");
  sweeper.OnTriggerEnter(kerb);
  // A frame passes before the check, so a removal that takes effect later would still be noticed.
  StepFrames(1);
  EXPECT_NE(engine().Find("/Kerb"), nullptr);
  EXPECT_FALSE(rubbishEffect.ActiveSelf());
  EXPECT_FALSE(dustEffect.ActiveSelf());

  sweeper.OnTriggerEnter(piece("Can", "Garbage"));
  EXPECT_TRUE(rubbishEffect.ActiveSelf());
  EXPECT_FALSE(dustEffect.ActiveSelf());
  AdvanceSeconds(2);
  EXPECT_EQ(engine().Find("/Can"), nullptr);
  // The can's contact at 0 seconds sets the rubbish stop at 3. The bottle at 2 seconds does not
  // push it back to 5, so rubbish is off at 3.05, while the dust begun at 2 runs until 5.
  sweeper.OnTriggerEnter(piece("Bottle", "Garbage"));
  sweeper.OnTriggerEnter(piece("Heap", "Dust"));
  EXPECT_TRUE(dustEffect.ActiveSelf());
  AdvanceSeconds(1.05);
  EXPECT_FALSE(rubbishEffect.ActiveSelf()) << "the earlier contact's stop still applies";
  EXPECT_TRUE(dustEffect.ActiveSelf());
  AdvanceSeconds(2);
  EXPECT_FALSE(dustEffect.ActiveSelf());
  EXPECT_EQ(engine().Find("/Heap"), nullptr);
}

TEST_F(Machines_ToolEffects, ConcreteMarksOnlyMudPlaces) {
  SceneObject& stream = Spawn("Stream");
  auto& cement = stream.Add<CementParticleCollision>();
  SceneObject& place = Spawn("MudPlace");
  place.SetTag("MudPlace");
  SceneObject& wet = Hidden("WetConcrete", &place);
  SceneObject& ground = Spawn("Ground");
  // The ground has a hidden child too, so its staying hidden comes from the missing tag and not
  // from having nothing to show.
  SceneObject& groundChild = Hidden("Mark", &ground);
  cement.OnParticleHit(ground);
  EXPECT_FALSE(groundChild.ActiveSelf());
  cement.OnParticleHit(place);
  EXPECT_TRUE(wet.ActiveSelf());
}

TEST_F(Machines_ToolEffects, WheelsTurnPerFrameEvenWhilePausedAndRotatorsDoNot) {
  SceneObject& wheel = Spawn("Wheel");
  auto& mover = wheel.Add<WheelMover>();
  mover.X = true;
  mover.Z = true;
  mover.direction = -1;
  SceneObject& drum = Spawn("Drum");
  drum.Add<ObjectRotator>().RotationSpeedY = 90;

  // Wheels turn by a fixed angle per frame and ignore the time scale, while the rotator multiplies
  // by frame time and so stands still.
  engine().SetTimeScale(0);
  StepFrames(1);
  // x first, then z, each by direction x turnSpeed about the wheel's own axes
  const Quat expected = QuatFromEuler(Vec3(-10, 0, 0)) * QuatFromEuler(Vec3(0, 0, -10));
  // A quaternion and its negative are the same rotation, so the size of the dot product is
  // compared: near 1 means equal.
  EXPECT_GT(std::abs(glm::dot(wheel.LocalRotation(), expected)), 0.99999f);
  EXPECT_GT(std::abs(drum.LocalRotation().w), 0.99999f) << "no frame time, no turn";

  engine().SetTimeScale(1);
  AdvanceSeconds(1);
  // RotationSpeedY turns the drum about its z axis: 90 degrees a second for one second gives 90
  // there and leaves y at 0.
  EXPECT_NEAR(WrapAngle(drum.LocalEulerAngles().z), 90, 0.1);
  EXPECT_NEAR(drum.LocalEulerAngles().y, 0, 1e-3);
}

}  // namespace
}  // namespace sw::test
