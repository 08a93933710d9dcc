// The minimap's view and marks: centred on the followed machine, markers in place or on the
// edge, a removed marker gone at once; and the ground texture it and the world are drawn with.
#include "app/window/render/GroundTexture.h"
#include "app/window/render/MinimapView.h"
#include "host/Vehicle.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

class MinimapFixture : public EngineFixture {
 protected:
  // Returns the object rather than the marker, so a test can keep hold of it and remove its marker
  // later.
  SceneObject& Marker(const char* name, Vec3 at, const char* icon = "marker") {
    SceneObject& o = Spawn(name);
    o.SetPosition(at);
    o.Add<MinimapMarker>().icon = icon;
    return o;
  }
};

using Render_MinimapMarks = MinimapFixture;

TEST_F(Render_MinimapMarks, MarkersSitWhereTheyAreOrOnTheEdgeTowardThem) {
  EmptyScene();
  SceneObject& machine = Spawn("Machine");
  machine.SetPosition(Vec3(5, 0, 5));
  machine.Add<MinimapMarker>();  // the machine's own marker: the arrow stands for it
  SceneObject& view = Spawn("Map");
  // Turned 90 degrees about x the view looks straight down with no yaw, so world +x reads as right
  // on the map and +z as up.
  view.SetEulerAngles(Vec3(90, 0, 0));
  view.Add<Minimap>().SetTarget(&machine);
  Marker("Near", Vec3(5 + render::kMinimapHalfExtent / 2, 0, 5));  // half way to the right edge
  Marker("Far", Vec3(5, 0, 5 + 500));                              // far ahead

  render::MinimapFrame frame;
  render::BuildMinimap(engine(), frame);
  ASSERT_TRUE(frame.visible);
  // Splitting by kind keeps the order of the marks, and the checks below rely on it: dots[0] has
  // to be Near, spawned first, and dots[1] Far.
  std::vector<render::Mark> dots, arrows;
  for (const render::Mark& m : frame.marks) {
    if (m.kindAngle.x == 1) dots.push_back(m);
    if (m.kindAngle.x == 2) arrows.push_back(m);
  }
  ASSERT_EQ(dots.size(), 2u);
  ASSERT_EQ(arrows.size(), 1u);
  // Mark positions are relative to the followed machine, with the map's edges at -1 and 1: the
  // machine stands at (5, 0, 5) yet its arrow is at 0, 0.
  EXPECT_NEAR(arrows[0].centreHalf.x, 0, 1e-4f);
  EXPECT_NEAR(arrows[0].centreHalf.y, 0, 1e-4f);
  EXPECT_NEAR(dots[0].centreHalf.x, 0.5f, 1e-3f);
  EXPECT_NEAR(dots[0].centreHalf.y, 0.0f, 1e-3f);
  EXPECT_NEAR(dots[1].centreHalf.x, 0.0f, 1e-3f);
  EXPECT_GT(dots[1].centreHalf.y, 0.8f) << "held on the top edge, toward the target ahead";
  EXPECT_LT(dots[1].centreHalf.y, 1.0f);
}

TEST_F(Render_MinimapMarks, RemovedMarkerIsGoneInTheSameFrame) {
  EmptyScene();
  SceneObject& machine = Spawn("Machine");
  SceneObject& view = Spawn("Map");
  view.SetEulerAngles(Vec3(90, 0, 0));
  view.Add<Minimap>().SetTarget(&machine);
  SceneObject& pick = Marker("Pick", Vec3(3, 0, 0));
  Marker("Drop", Vec3(-3, 0, 0), "drop");
  // Each call fills a new frame, so a count owes nothing to the one before. The "drop" icon counts
  // as a dot too.
  auto dotCount = [&] {
    render::MinimapFrame frame;
    render::BuildMinimap(engine(), frame);
    int n = 0;
    for (const render::Mark& m : frame.marks) n += m.kindAngle.x == 1;
    return n;
  };
  EXPECT_EQ(dotCount(), 2);
  // No engine step runs between the removal and the next build, so a removal put off to the end of
  // a frame would still count 2.
  pick.Get<MinimapMarker>()->RemoveNow();
  EXPECT_EQ(dotCount(), 1);
}

TEST_F(Render_MinimapMarks, NothingShowsUntilTheMapFollowsSomething) {
  EmptyScene();
  SceneObject& view = Spawn("Map");
  auto& map = view.Add<Minimap>();
  Marker("Pick", Vec3(3, 0, 0));
  render::MinimapFrame frame;
  render::BuildMinimap(engine(), frame);
  EXPECT_FALSE(frame.visible);
  EXPECT_TRUE(frame.marks.empty());
  // With a target set, the lack of one can no longer be what hides the map.
  map.SetTarget(&view);
  view.SetActive(false);
  render::BuildMinimap(engine(), frame);
  EXPECT_FALSE(frame.visible) << "an inactive minimap is not drawn";
}

TEST(Render_Minimap, CornerSquareFitsTheFramebuffer) {
  for (auto [w, h] : {std::pair{1280, 720}, {720, 1280}, {320, 200}}) {
    const render::PixelRect r = render::MinimapRect(w, h);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.size, w);
    EXPECT_LE(r.y + r.size, h);
    // Together with the right-hand bound this keeps the square under half the width: at 720 wide,
    // x is at least 361 and the size at most 359.
    EXPECT_GT(r.x, w / 2) << "on the right";
  }
}

TEST(Render_GroundTexture, TilesSeamlesslyAndMixesGrassWithDirt) {
  const int n = 64;
  const std::vector<uint8_t> t = render::BuildGroundTexture(n);
  ASSERT_EQ(t.size(), static_cast<size_t>(n * n * 4));
  // Four bytes a texel, row by row: at(1, 2, 1) reads byte (2 * 64 + 1) * 4 + 1 = 517.
  auto at = [&](int x, int y, int k) { return static_cast<int>(t[(y * n + x) * 4 + k]); };
  int seam = 0, green = 0, brown = 0;
  for (int i = 0; i < n; ++i) {
    // When the texture repeats, column 63 lies beside column 0 and row 63 beside row 0; the
    // largest step over both seams is kept.
    seam = std::max(
        {seam, std::abs(at(0, i, 1) - at(n - 1, i, 1)), std::abs(at(i, 0, 1) - at(i, n - 1, 1))});
    for (int j = 0; j < n; ++j) {
      // The margin of 10 leaves nearly grey texels out of both counts.
      green += at(i, j, 1) > at(i, j, 0) + 10;
      brown += at(i, j, 0) > at(i, j, 1) + 10;
    }
  }
  EXPECT_LT(seam, 40) << "opposite edges continue each other";
  EXPECT_GT(green, n * n / 10);
  EXPECT_GT(brown, n * n / 10);
}

}  // namespace
}  // namespace sw::test
