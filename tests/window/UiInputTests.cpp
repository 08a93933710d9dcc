// Pointers on the window's UI: clicks on release, several fingers at once, refused presses on
// locked buttons, sliders and the thumb stick.
#include "app/window/ui/UiInput.h"
#include "engine/InputState.h"
#include "engine/Joystick.h"
#include "host/Ui.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

// Rects are in units of the 1280 x 720 reference screen, and the tests give pointer positions in
// the same units. The objects under Flags record clicks: a button's onClick presses their axis and
// nothing releases it, so the axis stays at 1 after a click. Pedal and Wheel are wired alike
// except that only Pedal has staysDown, which the sliding test relies on.
constexpr const char* kControls = R"({ "name": "T", "objects": [
  { "name": "Flags", "children": [
    { "name": "Clicked", "components": [ { "type": "AxisButton", "axis": "Clicked" } ] },
    { "name": "LockedClicked", "components": [ { "type": "AxisButton", "axis": "LockedClicked" } ] } ] },
  { "name": "Canvas", "children": [
    { "name": "Pedal", "components": [
        { "type": "RectPlacement", "x": 0, "y": 600, "width": 100, "height": 100 },
        { "type": "AxisButton", "axis": "Throttle" },
        { "type": "PointerEvents", "staysDown": true,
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
        { "type": "Joystick" } ] },
    { "name": "WideStick", "components": [
        { "type": "RectPlacement", "x": 200, "y": 100, "width": 200, "height": 100 },
        { "type": "Joystick" } ] } ] } ] })";

class Window_Input : public EngineFixture {
 protected:
  void SetUp() override { Fresh(); }
  // The controls as loaded, nothing held: every table row starts from here.
  void Fresh() {
    // The order matters: elements point at objects of the loaded scene, so the list has to be
    // collected again after each load.
    LoadJson(kControls);
    Find("/Canvas/Locked").Get<Button>()->SetEnabled(false);
    ui::CollectUi(engine(), elements);
    // A new UiInput drops held pointers and any running lock flash, so one table row can't leak
    // into the next.
    input = ui::UiInput();
  }
  float Axis(const char* name) { return engine().Driver().GetAxis(name); }
  // Returns whether an element took the press; false leaves it to the 3D view. The time matters
  // only to the locked button's shake, so the other tests leave it at 0.
  bool Down(int64_t pointer, Vec2 at, double now = 0) {
    return input.PointerDown(engine(), elements, pointer, at, now);
  }

  std::vector<ui::UiElement> elements;
  ui::UiInput input;
};

TEST_F(Window_Input, AButtonClicksWhenReleasedOverItselfOnly) {
  struct Row {
    const char* name;
    std::vector<Vec2> moves;  // between down and up
    Vec2 up;
    float clicked;
  } rows[] = {
      {"released where it went down", {}, {600, 350}, 1},
      {"slid off before letting go", {}, {900, 100}, 0},
      {"slid off and back before letting go", {{900, 100}}, {600, 350}, 1},
      {"moved over it, then let go beside it", {{650, 380}}, {900, 100}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Fresh();
    ASSERT_TRUE(Down(0, {600, 350}));
    EXPECT_TRUE(input.Pressed(Find("/Canvas/Go")));
    EXPECT_EQ(Axis("Clicked"), 0);  // nothing happens on the way down
    for (Vec2 at : row.moves) input.PointerMove(engine(), elements, 0, at);
    // The position of the release itself has to count. The last row's final move is still on the
    // button at 650, 380, and only the up lands outside, at 900, 100, yet no click may follow.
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
  // Pointer 2 never gets an up of its own here; ReleaseAll has to run the held element's onUp, or
  // Steer would stay at 1.
  input.ReleaseAll(engine());
  EXPECT_EQ(Axis("Steer"), 0);
}

TEST_F(Window_Input, APointerThatGoesDownAgainLetsGoOfWhatItHeld) {
  // A lost "up" (the window missed it): the pointer's next press holds only the new element.
  ASSERT_TRUE(Down(1, {50, 650}));
  // The same pointer id as the press before, with no up in between. The pedal's onUp has to run
  // although it has staysDown, or Throttle would stay at 1 with no finger on it.
  ASSERT_TRUE(Down(1, {250, 650}));
  EXPECT_EQ(Axis("Throttle"), 0);
  EXPECT_EQ(Axis("Steer"), 1);
  EXPECT_FALSE(input.Pressed(Find("/Canvas/Pedal")));
  input.PointerUp(engine(), 1, {250, 650});
  EXPECT_EQ(Axis("Steer"), 0);
}

TEST_F(Window_Input, OnePointerHoldsThePedalAndSteersWhereItSlides) {
  ASSERT_TRUE(Down(0, {50, 650}));
  EXPECT_FLOAT_EQ(Axis("Throttle"), 1);
  // Pedal has staysDown, so leaving its rect doesn't release it, and the pointer now holds two
  // elements at once.
  input.PointerMove(engine(), elements, 0, {250, 650});  // onto the wheel beside it
  EXPECT_FLOAT_EQ(Axis("Throttle"), 1);
  EXPECT_FLOAT_EQ(Axis("Steer"), 1);
  EXPECT_TRUE(input.Pressed(Find("/Canvas/Pedal")));
  EXPECT_TRUE(input.Pressed(Find("/Canvas/Wheel")));
  input.PointerMove(engine(), elements, 0, {600, 350});  // onto a button: it takes no slide
  EXPECT_FLOAT_EQ(Axis("Steer"), 0);
  EXPECT_FLOAT_EQ(Axis("Throttle"), 1);
  // Back onto the wheel, so that the one release below has to let go of both the pedal and the
  // wheel.
  input.PointerMove(engine(), elements, 0, {250, 650});
  input.PointerUp(engine(), 0, {250, 650});
  EXPECT_FLOAT_EQ(Axis("Throttle"), 0);
  EXPECT_FLOAT_EQ(Axis("Steer"), 0);
  // The pointer passed over Go on its way, but a click needs the press to have started there.
  EXPECT_EQ(engine().Driver().GetAxis("Clicked"), 0);

  // The wheel stays no pedal: a pointer going down on it and sliding to the pedal lets go.
  ASSERT_TRUE(Down(1, {250, 650}));
  // Wheel has no staysDown, so sliding off releases it, and the slide doesn't press the pedal it
  // arrives on either.
  input.PointerMove(engine(), elements, 1, {50, 650});
  EXPECT_FLOAT_EQ(Axis("Throttle"), 0);
  EXPECT_FALSE(input.Pressed(Find("/Canvas/Wheel")));
  input.PointerUp(engine(), 1, {50, 650});
  EXPECT_FLOAT_EQ(Axis("Steer"), 0);
}

TEST_F(Window_Input, ALockedButtonShakesAndChangesNothing) {
  // Counted before the press, so a line logged on the way down would show up as well as one logged
  // on release.
  const size_t logBefore = engine().LogLines().size();
  EXPECT_TRUE(Down(0, {600, 500}, 10.0));  // taken: it is no tap on the 3D view
  input.PointerUp(engine(), 0, {600, 500});
  EXPECT_EQ(Axis("LockedClicked"), 0);
  EXPECT_EQ(engine().LogLines().size(), logBefore);
  const SceneObject& locked = Find("/Canvas/Locked");
  // Times are on the clock of the press, which came at 10.0: flash and shake are running 0.05 s
  // later and have ended completely after one second.
  EXPECT_GT(input.LockFlash(locked, 10.05), 0.5f);
  EXPECT_NE(input.ShakeOffset(locked, 10.05), 0.0f);
  EXPECT_EQ(input.ShakeOffset(locked, 11.0), 0.0f);
  EXPECT_EQ(input.LockFlash(locked, 11.0), 0.0f);
}

TEST_F(Window_Input, ASliderFollowsThePointerAndSpringsBackOnlyWhereAuthored) {
  for (bool spring : {false, true}) {
    SCOPED_TRACE(spring ? "spring lever" : "plain lever");
    Fresh();
    // Taken after Fresh, because the reload replaces the scene that holds the slider.
    Slider& lever = *Find("/Canvas/Lever").Get<Slider>();
    lever.springBack = spring;
    ASSERT_TRUE(Down(0, {900, 620}));
    // The track runs from x = 800 for 400 units, so the value is (x - 800) / 400: 900 gives 0.25,
    // 1100 gives 0.75, and 1500 would give 1.75 but is held at 1.
    EXPECT_FLOAT_EQ(lever.Value(), 0.25f);
    input.PointerMove(engine(), elements, 0, {1100, 700});  // off the track: still held
    EXPECT_FLOAT_EQ(lever.Value(), 0.75f);
    input.PointerMove(engine(), elements, 0, {1500, 620});
    EXPECT_FLOAT_EQ(lever.Value(), 1.0f);
    input.PointerUp(engine(), 0, {1500, 620});
    // A spring lever returns to 0.5, the value it was loaded with; a plain one keeps the last
    // value it was dragged to.
    EXPECT_FLOAT_EQ(lever.Value(), spring ? 0.5f : 1.0f);
  }
}

TEST_F(Window_Input, TheStickDrivesTheWorkerAxesUntilLetGo) {
  // The knob's reach is half the stick's shorter side, whatever its shape.
  struct Row {
    const char* name;
    const char* stick;
    Vec2 at;
    // Screen y grows downwards but pushing up is positive Vertical. Past a dead zone of 0.1 the
    // rest is stretched to the full range: Stick reaches 100 units from its centre at 1100, so x =
    // 1150 is 0.5 and gives 0.4 / 0.9, about 0.444. WideStick reaches only 50, half its height, so
    // 25 units give the same.
    float horizontal, vertical;
  } rows[] = {
      {"centre: inside the dead zone", "/Canvas/Stick", {1100, 200}, 0, 0},
      {"pushed to the top rim: full forward", "/Canvas/Stick", {1100, 100}, 0, 1},
      {"beyond the rim: still full", "/Canvas/Stick", {1100, -50}, 0, 1},
      {"half way right", "/Canvas/Stick", {1150, 200}, (0.5f - 0.1f) / 0.9f, 0},
      {"left rim", "/Canvas/Stick", {1000, 200}, -1, 0},
      {"a wide stick: its height's reach to the right is full",
       "/Canvas/WideStick",
       {350, 150},
       1,
       0},
      {"a wide stick: a quarter of its width is half way",
       "/Canvas/WideStick",
       {325, 150},
       (0.5f - 0.1f) / 0.9f,
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Fresh();
    const SceneObject& stick = Find(row.stick);
    const RectPlacement& place = *stick.Get<RectPlacement>();
    // Pressed at the exact centre, so the deflection read below comes from the move alone.
    ASSERT_TRUE(Down(0, {place.x + place.width / 2, place.y + place.height / 2}));
    input.PointerMove(engine(), elements, 0, row.at);
    EXPECT_NEAR(Axis("Horizontal"), row.horizontal, 1e-4);
    EXPECT_NEAR(Axis("Vertical"), row.vertical, 1e-4);
    input.PointerUp(engine(), 0, row.at);
    EXPECT_EQ(Axis("Horizontal"), 0);
    EXPECT_EQ(Axis("Vertical"), 0);
    EXPECT_EQ(stick.Get<Joystick>()->Knob(), Vec2(0.0f));
  }
}

TEST_F(Window_Input, AnElementTakesThePressesInsideItsRectOnly) {
  // An element's rect holds its left and top edges, not its right and bottom ones.
  struct Row {
    const char* name;
    Vec2 at;
    bool taken;
  } rows[] = {
      {"beside every element", {640, 100}, false},
      {"the button's top left corner", {500, 300}, true},
      {"just inside its bottom right corner", {699.9f, 399.9f}, true},
      {"its right edge", {700, 350}, false},
      {"its bottom edge", {600, 400}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Fresh();
    EXPECT_EQ(Down(0, row.at), row.taken);
    // Go is the only button these points come near, so a press is taken exactly when Go is held.
    // Its rect covers x from 500 up to but not including 700, and y from 300 up to but not
    // including 400.
    EXPECT_EQ(input.Pressed(Find("/Canvas/Go")), row.taken);
    input.PointerUp(engine(), 0, row.at);
    EXPECT_EQ(Axis("Clicked"), row.taken ? 1 : 0);
  }
}

}  // namespace
}  // namespace sw::test
