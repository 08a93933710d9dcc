// Pointers on the window's UI: clicks on release, several fingers at once, refused presses on
// locked buttons, sliders and the thumb stick.
#include "app/window/ui/UiInput.h"
#include "engine/InputState.h"
#include "engine/Joystick.h"
#include "host/Ui.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

constexpr const char* kControls = R"({ "name": "T", "objects": [
  { "name": "Flags", "children": [
    { "name": "Clicked", "components": [ { "type": "AxisButton", "axis": "Clicked" } ] },
    { "name": "LockedClicked", "components": [ { "type": "AxisButton", "axis": "LockedClicked" } ] } ] },
  { "name": "Canvas", "children": [
    { "name": "Pedal", "components": [
        { "type": "RectPlacement", "x": 0, "y": 600, "width": 100, "height": 100 },
        { "type": "AxisButton", "axis": "Throttle" },
        { "type": "PointerEvents",
          "onDown": [ { "target": "/Canvas/Pedal", "script": "AxisButton", "method": "Press" } ],
          "onUp": [ { "target": "/Canvas/Pedal", "script": "AxisButton", "method": "Release" } ] } ] },
    { "name": "Wheel", "components": [
        { "type": "RectPlacement", "x": 200, "y": 600, "width": 100, "height": 100 },
        { "type": "AxisButton", "axis": "Steer" },
        { "type": "PointerEvents",
          "onDown": [ { "target": "/Canvas/Wheel", "script": "AxisButton", "method": "Press" } ],
          "onUp": [ { "target": "/Canvas/Wheel", "script": "AxisButton", "method": "Release" } ] } ] },
    { "name": "Go", "components": [
        { "type": "RectPlacement", "x": 500, "y": 300, "width": 200, "height": 100 },
        { "type": "Button", "onClick": [ { "target": "/Flags/Clicked", "script": "AxisButton", "method": "Press" } ] } ] },
    { "name": "Locked", "components": [
        { "type": "RectPlacement", "x": 500, "y": 450, "width": 200, "height": 100 },
        { "type": "Button", "onClick": [ { "target": "/Flags/LockedClicked", "script": "AxisButton", "method": "Press" } ] } ] },
    { "name": "Lever", "components": [
        { "type": "RectPlacement", "x": 800, "y": 600, "width": 400, "height": 40 },
        { "type": "Slider", "value": 0.5 } ] },
    { "name": "Stick", "components": [
        { "type": "RectPlacement", "x": 1000, "y": 100, "width": 200, "height": 200 },
        { "type": "Joystick" } ] } ] } ] })";

class Window_Input : public EngineFixture {
 protected:
  void SetUp() override {
    LoadJson(kControls);
    Find("/Canvas/Locked").Get<Button>()->SetEnabled(false);
    ui::CollectUi(engine(), elements);
  }
  float Axis(const char* name) { return engine().Driver().GetAxis(name); }
  bool Down(int64_t pointer, Vec2 at, double now = 0) {
    return input.PointerDown(engine(), elements, pointer, at, now);
  }

  std::vector<ui::UiElement> elements;
  ui::UiInput input;
};

TEST_F(Window_Input, AButtonClicksWhenReleasedOverItselfOnly) {
  struct Row {
    const char* name;
    Vec2 up;
    float clicked;
  } rows[] = {
      {"released where it went down", {600, 350}, 1},
      {"slid off before letting go", {900, 100}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine().Driver().ClearAxes();
    ASSERT_TRUE(Down(0, {600, 350}));
    EXPECT_TRUE(input.Pressed(Find("/Canvas/Go")));
    EXPECT_EQ(Axis("Clicked"), 0);  // nothing happens on the way down
    input.PointerUp(engine(), 0, row.up);
    EXPECT_EQ(Axis("Clicked"), row.clicked);
    EXPECT_FALSE(input.Pressed(Find("/Canvas/Go")));
  }
}

TEST_F(Window_Input, TwoFingersHoldTwoButtonsAtOnce) {
  ASSERT_TRUE(Down(1, {50, 650}));
  ASSERT_TRUE(Down(2, {250, 650}));
  EXPECT_EQ(Axis("Throttle"), 1);
  EXPECT_EQ(Axis("Steer"), 1);
  input.PointerUp(engine(), 1, {50, 650});
  EXPECT_EQ(Axis("Throttle"), 0);
  EXPECT_EQ(Axis("Steer"), 1);  // the other finger still holds it
  input.ReleaseAll(engine());
  EXPECT_EQ(Axis("Steer"), 0);
}

TEST_F(Window_Input, ALockedButtonShakesAndChangesNothing) {
  const size_t logBefore = engine().LogLines().size();
  EXPECT_TRUE(Down(0, {600, 500}, 10.0));  // taken: it is no tap on the 3D view
  input.PointerUp(engine(), 0, {600, 500});
  EXPECT_EQ(Axis("LockedClicked"), 0);
  EXPECT_EQ(engine().LogLines().size(), logBefore);
  const SceneObject& locked = Find("/Canvas/Locked");
  EXPECT_GT(input.LockFlash(locked, 10.05), 0.5f);
  EXPECT_NE(input.ShakeOffset(locked, 10.05), 0.0f);
  EXPECT_EQ(input.ShakeOffset(locked, 11.0), 0.0f);
  EXPECT_EQ(input.LockFlash(locked, 11.0), 0.0f);
}

TEST_F(Window_Input, ASliderFollowsThePointerAndSpringsBackOnlyWhereAuthored) {
  Slider& lever = *Find("/Canvas/Lever").Get<Slider>();
  for (bool spring : {false, true}) {
    SCOPED_TRACE(spring ? "spring lever" : "plain lever");
    lever.springBack = spring;
    lever.SetValue(0.5f);
    ASSERT_TRUE(Down(0, {900, 620}));
    EXPECT_FLOAT_EQ(lever.Value(), 0.25f);
    input.PointerMove(engine(), 0, {1100, 700});  // off the track: still held
    EXPECT_FLOAT_EQ(lever.Value(), 0.75f);
    input.PointerMove(engine(), 0, {1500, 620});
    EXPECT_FLOAT_EQ(lever.Value(), 1.0f);
    input.PointerUp(engine(), 0, {1500, 620});
    EXPECT_FLOAT_EQ(lever.Value(), spring ? 0.5f : 1.0f);
  }
}

TEST_F(Window_Input, TheStickDrivesTheWorkerAxesUntilLetGo) {
  struct Row {
    const char* name;
    Vec2 at;
    float horizontal, vertical;
  } rows[] = {
      {"centre: inside the dead zone", {1100, 200}, 0, 0},
      {"pushed to the top rim: full forward", {1100, 100}, 0, 1},
      {"beyond the rim: still full", {1100, -50}, 0, 1},
      {"half way right", {1150, 200}, (0.5f - 0.1f) / 0.9f, 0},
      {"left rim", {1000, 200}, -1, 0},
  };
  ASSERT_TRUE(Down(0, {1100, 200}));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    input.PointerMove(engine(), 0, row.at);
    EXPECT_NEAR(Axis("Horizontal"), row.horizontal, 1e-4);
    EXPECT_NEAR(Axis("Vertical"), row.vertical, 1e-4);
  }
  input.PointerUp(engine(), 0, {1000, 200});
  EXPECT_EQ(Axis("Horizontal"), 0);
  EXPECT_EQ(Find("/Canvas/Stick").Get<Joystick>()->Knob(), Vec2(0.0f));
}

TEST_F(Window_Input, APressBesideEveryElementIsLeftForTheWorld) {
  EXPECT_FALSE(Down(0, {640, 100}));
  input.PointerUp(engine(), 0, {640, 100});
  EXPECT_EQ(Axis("Clicked"), 0);
}

}  // namespace
}  // namespace sw::test
