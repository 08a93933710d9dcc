// The 3D view's target beacons: which markers get one, when they fade, and their size.
#include "app/window/render/TargetBeacons.h"
#include "host/Vehicle.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

using Render_TargetBeacons = EngineFixture;

// The first row is the baseline with one beacon, and each later row changes a single condition
// from it, so a failing row names the rule that broke.
TEST_F(Render_TargetBeacons, ActiveMarkersAwayFromTheMachineAndTheEyeGetOne) {
  struct Row {
    const char* name;
    Vec3 target;  // where the marked object stands
    Vec3 eye;     // where the camera stands
    bool active, removed;
    size_t beacons;
  } rows[] = {
      {"a marker ahead of the machine", Vec3(0, 0, 20), Vec3(0, 5, -8), true, false, 1},
      {"its object switched off", Vec3(0, 0, 20), Vec3(0, 5, -8), false, false, 0},
      {"its marker removed", Vec3(0, 0, 20), Vec3(0, 5, -8), true, true, 0},
      {"the machine is within reach of it", Vec3(3, 0, 3), Vec3(0, 5, -8), true, false, 0},
      {"the eye is at the work", Vec3(0, 0, 20), Vec3(0, 3, 19), true, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Starts every row from an empty scene, since a marker left over from the row before would add
    // to the beacon count.
    EmptyScene();
    SceneObject& machine = Spawn("Machine");
    machine.Add<MinimapMarker>();  // the machine's own: never a beacon
    SceneObject& map = Spawn("Map");
    map.Add<Minimap>().SetTarget(&machine);
    SceneObject& target = Spawn("Target");
    target.SetPosition(row.target);
    auto& marker = target.Add<MinimapMarker>();
    marker.icon = "drop";
    // Removes only the marker and leaves its object active, which keeps this case apart from the
    // switched-off object. The icon has to be set before this, while the marker still exists.
    if (row.removed) marker.RemoveNow();
    target.SetActive(row.active);
    std::vector<render::Beacon> beacons;
    // The last row moves the eye from about 28.4 units away, sqrt(5² + 28²), to about 3.2, sqrt(3²
    // + 1²), with the marker unmoved.
    render::BuildBeacons(engine(), 1.0, {row.eye, 600.0f}, beacons);
    // Must be an ASSERT, because the checks below index beacons[0]; a mismatch ends the whole
    // test, including the remaining rows.
    ASSERT_EQ(beacons.size(), row.beacons);
    if (beacons.empty()) continue;
    EXPECT_EQ(Vec3(beacons[0].baseHeight), row.target);
    EXPECT_GT(beacons[0].baseHeight.w, 2.0f) << "hovers above the work";
    EXPECT_GT(beacons[0].color.g, beacons[0].color.r) << "a drop is green, as on the minimap";
  }
}

TEST_F(Render_TargetBeacons, ItKeepsAReadableSizeFarOffAndPulsesGently) {
  EmptyScene();
  SceneObject& target = Spawn("Target");
  target.Add<MinimapMarker>();
  const float pixelsPerUnit = 620.0f;
  struct Row {
    float distance;
  } rows[] = {{12.0f}, {40.0f}, {90.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.distance);
    std::vector<render::Beacon> beacons;
    render::BuildBeacons(engine(), 0.0, {Vec3(0, 0, -row.distance), pixelsPerUnit}, beacons);
    ASSERT_EQ(beacons.size(), 1u);
    const float distance = glm::distance(Vec3(0, 0, -row.distance), Vec3(beacons[0].baseHeight));
    // Projects the world size to pixels: one unit covers 620 / 40 = 15.5 pixels at distance 40 but
    // only about 6.9 at 90, so the world size has to grow with distance to stay readable.
    const float pixels = beacons[0].sizes.x * pixelsPerUnit / distance;
    EXPECT_GE(pixels, render::kBeaconMinPixels * 0.9f);
    EXPECT_LE(beacons[0].sizes.x, render::kBeaconMaxWorld);
  }
  // The extremes start crossed over, so the first alpha sampled within 0 to 1 replaces them.
  float low = 1, high = 0;
  for (double t = 0; t < 2.0; t += 0.05) {
    std::vector<render::Beacon> beacons;
    render::BuildBeacons(engine(), t, {Vec3(0, 0, -20), pixelsPerUnit}, beacons);
    low = std::min(low, beacons[0].color.a);
    high = std::max(high, beacons[0].color.a);
  }
  EXPECT_GT(low, 0.6f) << "never fades out while it is wanted";
  EXPECT_GT(high - low, 0.15f) << "it pulses";
}

}  // namespace
}  // namespace sw::test
