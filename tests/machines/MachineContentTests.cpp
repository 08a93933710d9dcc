// The authored machines and their panels: each panel control reaches its machine part.
#include "engine/InputState.h"
#include "host/Physics.h"
#include "host/Ui.h"
#include "support/EngineFixture.h"
#include "tests/machines/MachineTestUtil.h"

namespace sw::test {
namespace {

// Loads the authored machines and panels into one scene and works them through pointer, slider and
// click calls, so a broken binding in the content shows up as a part that does not move.
class Machines_Content : public EngineFixture {
 protected:
  // The tests' paths depend on this layout: panels are included under Canvas, so they are found as
  // /Canvas/ExcavatorControls and so on, while machines sit at the root.
  void SetUp() override {
    LoadJson(R"({ "name": "Machines", "objects": [
      { "include": "machines/excavator.json" }, { "include": "machines/forklifter.json" },
      { "include": "machines/crane.json" }, { "include": "machines/bulldozer.json" },
      { "include": "machines/mixer.json" }, { "include": "machines/roadcleaner.json" },
      { "name": "Canvas", "children": [ { "include": "ui/machine_panels.json" } ] },
      { "name": "Cameras", "children": [ { "name": "VehicleCameraRig" } ] },
      { "include": "levels/level05.json" }, { "include": "levels/level08.json" },
      { "include": "levels/level09.json" },
      { "include": "levels/level11.json" } ] })");
  }
  // Shows a machine and its panel, as the control handover does.
  void Show(const char* machine, const char* panel) {
    Find(machine).SetActive(true);
    Find(panel).SetActive(true);
    StepFrames(1);
  }
  // A failed ASSERT leaves only this helper. The wait and release are then skipped, but the
  // calling test carries on with its own checks.
  void Hold(const std::string& path, double seconds) {
    ASSERT_TRUE(engine().PointerDown(Find(path), nullptr)) << path;
    AdvanceSeconds(seconds);
    ASSERT_TRUE(engine().PointerUp(Find(path), nullptr)) << path;
  }
};

TEST_F(Machines_Content, EverythingIsAuthoredInactive) {
  for (const char* path :
       {"/Excavator", "/ForkLifter", "/Crane", "/Bulldozer", "/MixerTruck", "/RoadCleaner",
        "/Canvas/ExcavatorControls", "/Canvas/ForklifterControls", "/Canvas/PalletControlls",
        "/Canvas/CraneControls", "/Canvas/BuildozerControls", "/Excavator/Body/Boom/Arm/Jaw"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Find(path).ActiveSelf());
  }
  EXPECT_EQ(Find("/Excavator/Body/Boom/Arm/Bucket").Tag(), "Hand");
}

TEST_F(Machines_Content, TheExcavatorButtonsWorkTheLevers) {
  Show("/Excavator", "/Canvas/ExcavatorControls");
  SceneObject& body = Find("/Excavator/Body");
  SceneObject& boom = Find("/Excavator/Body/Boom");
  SceneObject& arm = Find("/Excavator/Body/Boom/Arm");
  struct Row {
    const char* button;
    SceneObject* joint;
    int axis;
    float sign;  // of the change of the joint's wrapped angle
  };
  const Row rows[] = {
      {"BodyRight", &body, 1, 1}, {"BodyLeft", &body, 1, -1}, {"BoomDown", &boom, 0, 1},
      {"BoomUp", &boom, 0, -1},   {"ArmIn", &arm, 0, 1},      {"ArmOut", &arm, 0, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    // Joints are not reset between rows, so only the change counts. Each pair of buttons undoes
    // itself: the body goes up by about 5 and then back.
    const float before = WrappedLocal(*row.joint, row.axis);
    Hold(std::string("/Canvas/ExcavatorControls/") + row.button, 0.2);
    const float change = WrappedLocal(*row.joint, row.axis) - before;
    // A hold of 0.2 seconds is ten steps, and ten times 0.5 is 5. The tolerance of 0.6 allows one
    // step more or less.
    EXPECT_NEAR(change, row.sign * 5, 0.6) << "0.5 degrees per physics step";
    EXPECT_EQ(engine().Driver().GetAxis("ExcvatorBody"), 0);
  }
}

TEST_F(Machines_Content, TheForkButtonsRaiseAndLowerTheCarriage) {
  Show("/ForkLifter", "/Canvas/ForklifterControls");
  SceneObject& carriage = Find("/ForkLifter/Mast/Carriage");
  // Half a second at two units a second gives 1.0. The quarter second down later takes off 0.5
  // from there, so the second height builds on the first.
  Hold("/Canvas/ForklifterControls/Up", 0.5);
  EXPECT_NEAR(carriage.LocalPosition().y, 1.0f, 0.05f);
  // The two buttons used here sit on different panels, and both have to reach the same carriage.
  Find("/Canvas/ForklifterControls").SetActive(false);
  Find("/Canvas/PalletControlls").SetActive(true);
  Hold("/Canvas/PalletControlls/Down", 0.25);
  EXPECT_NEAR(carriage.LocalPosition().y, 0.5f, 0.05f);
}

TEST_F(Machines_Content, TheCraneAndBladeSlidersAndButtonsReachTheirMachines) {
  Show("/Crane", "/Canvas/CraneControls");
  SceneObject& extender = Find("/Crane/Turntable/Jib/Extender");
  const float z = extender.LocalPosition().z;
  ASSERT_TRUE(engine().SetSlider(Find("/Canvas/CraneControls/ExtendSlider"), 1, nullptr));
  AdvanceSeconds(1);
  EXPECT_GT(extender.LocalPosition().z, z + 4);
  ASSERT_TRUE(engine().Click(Find("/Canvas/CraneControls/Reset"), nullptr));
  EXPECT_EQ(Find("/Canvas/CraneControls/ExtendSlider").Require<Slider>().Value(), 0.5f);
  // Nothing hangs on the crane, so this click has no visible result; the content error check at
  // the end covers it.
  ASSERT_TRUE(engine().Click(Find("/Canvas/CraneControls/Detach"), nullptr));

  // The blade buttons work the blade lever while held and let it back to the middle.
  Show("/Bulldozer", "/Canvas/BuildozerControls");
  SceneObject& blade = Find("/Bulldozer/BladeArm/Blade");
  Hold("/Canvas/BuildozerControls/BladeDown", 0.2);
  EXPECT_NEAR(WrappedLocal(blade, 0), 5, 0.6);
  EXPECT_EQ(Find("/Canvas/BuildozerControls/BladeSlider").Require<Slider>().Value(), 0.5f);
  // With the slider back at 0.5 the blade must hold its angle, not drift on or return to zero.
  AdvanceSeconds(0.2);
  EXPECT_NEAR(WrappedLocal(blade, 0), 5, 0.6);
  // Twice the time of the first hold, so about 10 degrees: from 5 down to -5.
  Hold("/Canvas/BuildozerControls/BladeUp", 0.4);
  EXPECT_NEAR(WrappedLocal(blade, 0), -5, 0.6);
  EXPECT_TRUE(engine().ContentErrors().empty());
}

}  // namespace
}  // namespace sw::test
