// The window's UI model: fitting the reference screen into a window, which elements show, and
// which one a press lands on.
#include "app/window/render/MinimapView.h"
#include "app/window/ui/Reserved.h"
#include "app/window/ui/ScreenFit.h"
#include "app/window/ui/UiLayer.h"
#include "app/window/ui/UiTree.h"
#include "host/Ui.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

using Window_Layout = EngineFixture;

// The scale is the smaller of width / 1280 and height / 720, and the space left over is split
// evenly between both sides. For 720 x 1280 that is 0.5625: the picture is 405 high, and (1280 -
// 405) / 2 gives the offset of 437.5.
TEST(Window_ScreenFit, ScalesUniformlyAndCentres) {
  struct Row {
    const char* name;
    float width, height;
    float scale, offsetX, offsetY;
  } rows[] = {
      {"the reference size", 1280, 720, 1.0f, 0, 0},
      {"half size", 640, 360, 0.5f, 0, 0},
      {"wider: bars left and right", 1920, 720, 1.0f, 320, 0},
      {"taller: bars above and below", 1280, 1280, 1.0f, 0, 280},
      {"a phone held upright", 720, 1280, 0.5625f, 0, 437.5f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ui::ScreenFit fit = ui::ScreenFit::For(row.width, row.height);
    EXPECT_FLOAT_EQ(fit.scale, row.scale);
    EXPECT_FLOAT_EQ(fit.offsetX, row.offsetX);
    EXPECT_FLOAT_EQ(fit.offsetY, row.offsetY);
    // The reference screen's corners land on the fitted area's corners and back.
    const ui::Rect all = fit.ToWindow({0, 0, 1280, 720});
    // Whichever axis has the bars, the fitted screen's centre has to be the window's centre.
    EXPECT_FLOAT_EQ(all.x + all.width * 0.5f, row.width * 0.5f);
    EXPECT_FLOAT_EQ(all.y + all.height * 0.5f, row.height * 0.5f);
    const Vec2 back = fit.ToReference({all.x + all.width, all.y + all.height});
    EXPECT_NEAR(back.x, 1280, 1e-3);
    EXPECT_NEAR(back.y, 720, 1e-3);
  }
}

// A 960 x 720 window is laid out as 1100 x 825 units, 180 narrower and 105 taller than the
// reference. End anchors move by the whole difference, centred ones by half of it (440 becomes
// 350), and Start anchors stay. An 844 x 390 window keeps 720 units of height and becomes about
// 1558 wide.
TEST(Window_Anchors, AnchoredPlacementsKeepTheirEdgeAndPlainOnesStayLetterboxed) {
  using ui::Anchor;
  const ui::Rect pedal{1148, 452, 112, 112};  // authored bottom right
  struct Row {
    const char* name;
    float width, height;
    // Insets are given in window pixels, while the expected rects are in layout units, hence the
    // factor 720 / 390 in the phone rows.
    ui::Insets safe;
    // The rows whose expected rect is pulled in by the insets set the fourth value of the
    // placement to true. The oversized insets of 600 a side are cut to 211 each, together half of
    // the 844 pixel window.
    ui::Placement placement;
    // The plain row has no anchors, so the whole reference screen shrinks by 1100 / 1280 to 618.75
    // units high and is centred in the 825, with its top at 103.125.
    ui::Rect expected;  // layout units
  } rows[] = {
      {"16:9: as authored", 1280, 720, {}, {pedal, Anchor::End, Anchor::End}, pedal},
      {"19.5:9 phone: the right edge moves out, the safe area pulls it in",
       844,
       390,
       {47, 0, 47, 21},
       {pedal, Anchor::End, Anchor::End, true},
       {1148 + (844 - 47) * 720 / 390.0f - 1280, 452 - 21 * 720 / 390.0f, 112, 112}},
      {"4:3: 1100 wide, 825 high; the bottom edge moves down",
       960,
       720,
       {},
       {pedal, Anchor::End, Anchor::End},
       {1148 - 180, 452 + 105, 112, 112}},
      {"4:3, left and top: unmoved",
       960,
       720,
       {},
       {{20, 20, 240, 64}, Anchor::Start, Anchor::Start},
       {20, 20, 240, 64}},
      {"4:3, centred on top",
       960,
       720,
       {},
       {{440, 20, 400, 36}, Anchor::Centre, Anchor::Start},
       {350, 20, 400, 36}},
      {"a page's insets wider than half the window are cut to half of it",
       844,
       390,
       {600, 0, 600, 0},
       {pedal, Anchor::End, Anchor::End, true},
       {1148 + (844 - 211) * 720 / 390.0f - 1280, 452, 112, 112}},
      {"4:3, plain: the reference screen letterboxed",
       960,
       720,
       {},
       {{0, 0, 1280, 720}},
       {0, (825 - 720 * 1100 / 1280.0f) / 2, 1100, 720 * 1100 / 1280.0f}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ui::Layout layout = ui::Layout::For(row.width, row.height, row.safe);
    const ui::Rect r = layout.Place(row.placement);
    EXPECT_NEAR(r.x, row.expected.x, 0.01f);
    EXPECT_NEAR(r.y, row.expected.y, 0.01f);
    EXPECT_NEAR(r.width, row.expected.width, 0.01f);
    EXPECT_NEAR(r.height, row.expected.height, 0.01f);
    // Layout units times scale must give back the window's pixels, whichever side decided the
    // scale.
    EXPECT_NEAR(layout.width * layout.scale, row.width, 0.01f);
  }
}

// The page hands its safe area to the session, which hands it to the UI's layout each frame.
TEST(Window_Anchors, TheWindowsSafeAreaReachesTheLayout) {
  ui::UiLayer layer;
  // The layer keeps the safe area in layout units: 47 pixels on a 390 pixel high window become
  // about 86.8.
  layer.SetWindowSize(844, 390, {47, 0, 47, 21});
  const float units = 720 / 390.0f;
  EXPECT_NEAR(layer.Screen().safe.left, 47 * units, 0.01f);
  EXPECT_NEAR(layer.Screen().safe.right, 47 * units, 0.01f);
  EXPECT_NEAR(layer.Screen().safe.bottom, 21 * units, 0.01f);
  // Leaving out the insets means none; the earlier ones must not linger after a resize.
  layer.SetWindowSize(844, 390);
  EXPECT_EQ(layer.Screen().safe.left, 0.0f);
}

TEST(Window_Anchors, TheMinimapsAreaIsWhereTheRendererDrawsIt) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{844, 390}, std::pair{960, 720}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const ui::Layout layout = ui::Layout::For(static_cast<float>(w), static_cast<float>(h));
    // The first ToWindow yields the fit from layout units to window pixels, and the second applies
    // it to the area.
    const ui::Rect area = layout.ToWindow().ToWindow(ui::MinimapArea(layout));
    // The renderer counts whole pixels from the bottom left.
    const render::PixelRect drawn = render::MinimapRect(w, h);
    EXPECT_NEAR(area.x, drawn.x, 1.5f);
    // The layout measures y from the top and the renderer from the bottom, so the gap below the
    // area is what has to match. The 1.5 pixels leave room for the renderer's rounding.
    EXPECT_NEAR(h - area.y - area.height, drawn.y, 1.5f);
    EXPECT_NEAR(area.width, drawn.size, 1.5f);
  }
}

// Only Panel names anchors. Lever has a rect of its own but no anchors, so it must move along with
// the panel's corner instead of being letterboxed by itself.
TEST_F(Window_Layout, ChildrenTakeTheAnchorsOfTheirPlacedParent) {
  LoadJson(R"({ "name": "T", "objects": [
    { "name": "Panel", "components": [
        { "type": "RectPlacement", "x": 1000, "y": 500, "width": 280, "height": 220,
          "anchorX": "right", "anchorY": "bottom" } ],
      "children": [
        { "name": "Lever", "components": [
            { "type": "RectPlacement", "x": 1100, "y": 560, "width": 112, "height": 112 },
            { "type": "Button" } ],
          "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "Up" } ] } ] } ] } ] })");
  std::vector<ui::UiElement> elements;
  ui::CollectUi(engine(), elements, ui::Layout::For(960, 720));
  // Panel only places its children and has no part to draw, so the list holds just Lever and
  // Label.
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_FLOAT_EQ(elements[0].rect.x, 1100 - 180);  // 180 units narrower, 105 taller
  EXPECT_FLOAT_EQ(elements[0].rect.y, 560 + 105);
  EXPECT_FLOAT_EQ(elements[1].rect.x, elements[0].rect.x);  // the label: its parent's rect
  // A plain rect would be shrunk to 1100 / 1280 in this window; under an anchored parent the lever
  // keeps its full size.
  EXPECT_FLOAT_EQ(elements[0].zoom, 1.0f);
}

// A panel with two overlapping buttons, a faded group, an inactive button and a label.
constexpr const char* kPanel = R"({ "name": "T", "objects": [
  { "name": "Canvas", "children": [
    { "name": "Panel", "components": [
        { "type": "RectPlacement", "x": 100, "y": 100, "width": 400, "height": 300 } ],
      "children": [
        { "name": "Under", "components": [
            { "type": "RectPlacement", "x": 100, "y": 100, "width": 200, "height": 100 },
            { "type": "Button" } ] },
        { "name": "Over", "components": [
            { "type": "RectPlacement", "x": 150, "y": 100, "width": 200, "height": 100 },
            { "type": "Button" } ],
          "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "Go" } ] } ] },
        { "name": "Faded", "components": [
            { "type": "CanvasGroup", "alpha": 0.5 },
            { "type": "RectPlacement", "x": 100, "y": 300, "width": 100, "height": 50 } ],
          "children": [
            { "name": "Hidden", "components": [
                { "type": "CanvasGroup", "alpha": 0 }, { "type": "Button" } ] } ] },
        { "name": "Off", "active": false, "components": [
            { "type": "RectPlacement", "x": 400, "y": 300, "width": 100, "height": 50 },
            { "type": "Button" } ] },
        { "name": "Note", "components": [
            { "type": "RectPlacement", "x": 400, "y": 300, "width": 100, "height": 50 },
            { "type": "Text", "text": "over the inactive button" } ] }
      ] } ] } ] })";

// No hit becomes an empty name, so the tables can expect "" where a press belongs to the 3D view.
std::string NameAt(const std::vector<ui::UiElement>& elements, Vec2 p) {
  const ui::UiElement* hit = ui::HitTest(elements, p);
  return hit ? hit->object->Name() : "";
}

// The list's order is the drawing order, parents before children and earlier siblings first, and
// hit testing depends on it. Panel and Faded have no visible part and so no entry, yet their rect
// and alpha still reach the elements below them.
TEST_F(Window_Layout, ElementsComeInHierarchyOrderWithInheritedRectsAndAlpha) {
  LoadJson(kPanel);
  std::vector<ui::UiElement> elements;
  ui::CollectUi(engine(), elements);
  std::vector<std::string> names;
  for (const auto& e : elements) names.push_back(e.object->Name());
  // Inactive objects are left out; objects without a UI part draw nothing.
  EXPECT_EQ(names, (std::vector<std::string>{"Under", "Over", "Label", "Hidden", "Note"}));
  const ui::UiElement& label = elements[2];
  EXPECT_FLOAT_EQ(label.rect.x, 150);  // no placement of its own: its parent's
  EXPECT_FLOAT_EQ(label.rect.width, 200);
  EXPECT_FLOAT_EQ(elements[3].alpha, 0.0f);  // 0.5 x 0
  // Hidden has no placement, so its y of 300 comes from Faded.
  EXPECT_FLOAT_EQ(elements[3].rect.y, 300);
}

// Under spans x from 100 to 300 and Over from 150 to 350, so x = 120 meets only the first, 200
// both and 320 only the second. Label covers all of Over and comes after it, yet must not catch
// the press. Alpha doesn't decide who takes input.
TEST_F(Window_Layout, APressGoesToTheTopmostElementThatTakesInput) {
  LoadJson(kPanel);
  std::vector<ui::UiElement> elements;
  ui::CollectUi(engine(), elements);
  struct Row {
    const char* name;
    Vec2 at;
    const char* hit;
  } rows[] = {
      {"only the lower button", {120, 150}, "Under"},
      {"the overlap: the later sibling is on top", {200, 150}, "Over"},
      {"a label passes the press to its button", {320, 150}, "Over"},
      {"a button faded to alpha 0 still takes presses", {120, 320}, "Hidden"},
      {"an inactive button takes nothing; the label over it neither", {450, 320}, ""},
      {"the panel itself takes no input", {450, 150}, ""},
      {"outside everything: a tap on the 3D view", {900, 600}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(NameAt(elements, row.at), row.hit);
  }
}

// Dialog has no placement and still takes a press at 600, 400, because an object without one at
// the top of the scene fills the screen. Its raycastTarget lets a plain image catch presses.
TEST_F(Window_Layout, ADisabledButtonStillTakesThePressAndABackdropSwallowsIt) {
  LoadJson(R"({ "name": "T", "objects": [
    { "name": "Dialog", "components": [ { "type": "Image", "sprite": "panel", "raycastTarget": true } ] },
    { "name": "Locked", "components": [
        { "type": "RectPlacement", "x": 0, "y": 0, "width": 100, "height": 100 },
        { "type": "Button" } ] } ] })");
  // Disabled after loading. It has to stay the hit target, so that the press is refused there and
  // doesn't fall through to Dialog behind it.
  Find("/Locked").Get<Button>()->SetEnabled(false);
  std::vector<ui::UiElement> elements;
  ui::CollectUi(engine(), elements);
  EXPECT_EQ(NameAt(elements, {50, 50}), "Locked");
  EXPECT_EQ(NameAt(elements, {600, 400}), "Dialog");
}

TEST_F(Window_Layout, ADimmedDialogHidesThePlayUiButKeepsWhatIsDrawnOverIt) {
  LoadJson(R"({ "name": "T", "objects": [
    { "name": "Canvas", "children": [
      { "name": "Pedal", "components": [ { "type": "Button" } ] },
      { "name": "Pause", "components": [ { "type": "Image", "sprite": "dim", "raycastTarget": true,
          "modal": true } ],
        "children": [ { "name": "Resume", "components": [ { "type": "Button" } ] } ] },
      { "name": "Trophy", "components": [ { "type": "Image", "sprite": "game_complete" } ] } ] },
    { "name": "Level", "children": [
      { "name": "Hint", "components": [ { "type": "Text", "text": "Tap the ground" } ] } ] } ] })");
  std::vector<ui::UiElement> elements;
  ui::CollectUi(engine(), elements);
  // Works on the collected list in place. Pedal goes because it lies beneath the modal image,
  // while Resume, its child, and Trophy, a later sibling, stay. Hint goes too, although it comes
  // last in the hierarchy, since it belongs to another top-level object.
  ui::KeepModal(elements);
  std::vector<std::string> names;
  for (const auto& e : elements) names.push_back(e.object->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Pause", "Resume", "Trophy"}));

  Find("/Canvas/Pause").SetActive(false);
  // KeepModal has removed entries, so the list must be collected afresh. CollectUi replaces what
  // the vector held instead of adding to it, or the count below would be higher. Resume is gone
  // along with its inactive parent, and without a modal element nothing is filtered.
  ui::CollectUi(engine(), elements);
  ui::KeepModal(elements);
  EXPECT_EQ(elements.size(), 3u);  // Pedal, Trophy, Hint
}

}  // namespace
}  // namespace sw::test

namespace sw::test {
namespace {

// The scale is 900 / 1280 = 0.703125, which leaves a band of 96.875 pixels above and below.
TEST(Window_ScreenFit, BackgroundsReachTheWindowEdgesTheyTouch) {
  // A 900 x 700 window: the reference screen fits as 900 x 506.25 with bands above and below.
  const ui::ScreenFit fit = ui::ScreenFit::For(900, 700);
  struct Row {
    const char* name;
    ui::Rect reference;
    // With stretch, the edge that touches the screen's border is pulled out to the window's edge;
    // without it, the rect moves there at its fitted size. The bottom strip is 28.125 pixels high:
    // moved, it starts at 671.875; stretched, it starts at 575 and becomes 125 high.
    bool stretch;
    ui::Rect expected;
  } rows[] = {
      {"a full-screen dim covers the bands", {0, 0, 1280, 720}, true, {0, 0, 900, 700}},
      {"a centred panel stays where the fit puts it",
       {400, 170, 480, 380},
       true,
       fit.ToWindow({400, 170, 480, 380})},
      {"a strip along the bottom sits on the window's bottom",
       {0, 680, 1280, 40},
       false,
       {0, 700 - 40 * fit.scale, 900, 40 * fit.scale}},
      {"a strip along the top sits on the window's top",
       {0, 0, 1280, 40},
       false,
       {0, 0, 900, 40 * fit.scale}},
      {"a stretched bottom strip grows down to it",
       {0, 680, 1280, 40},
       true,
       {0, fit.ToWindow({0, 680, 1280, 40}).y, 900, 700 - fit.ToWindow({0, 680, 1280, 40}).y}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The reference rect tells which borders are touched, and the fitted rect is the one adjusted.
    // The panel at 400, 170 touches none, so it comes back as fitted even with stretch set.
    const ui::Rect r =
        ui::BleedToEdges(row.reference, fit.ToWindow(row.reference), 900, 700, row.stretch);
    EXPECT_NEAR(r.x, row.expected.x, 1e-3);
    EXPECT_NEAR(r.y, row.expected.y, 1e-3);
    EXPECT_NEAR(r.width, row.expected.width, 1e-3);
    EXPECT_NEAR(r.height, row.expected.height, 1e-3);
  }
}

}  // namespace
}  // namespace sw::test
