// The renderer's matrices agree with the engine's own projection, which taps go through.
#include "app/window/render/CameraMath.h"
#include "app/window/ui/ScreenFit.h"
#include "host/Rendering.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

using Render_Camera = EngineFixture;

TEST_F(Render_Camera, ProjectionMatchesTheEngineScreenPoint) {
  struct Row {
    const char* name;
    Vec3 position, euler, world;
    float fov;
  };
  const Row rows[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, 60},
      {"up and right of centre", {0, 0, 0}, {0, 0, 0}, {2, 1, 8}, 60},
      {"follow camera pitched down", {3, 5, -11}, {25, 0, 0}, {4, 0, 0}, 60},
      {"turned a quarter", {0, 2, 0}, {10, 90, 0}, {12, 0, -3}, 45},
      {"looking back and rolled", {5, 8, 5}, {40, 200, 15}, {2, 0, -4}, 70},
  };
  EmptyScene();
  SceneObject& o = Spawn("Eye");
  auto& camera = o.Add<Camera>();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    o.SetPosition(row.position);
    o.SetEulerAngles(row.euler);
    camera.fieldOfView = row.fov;
    const glm::mat4 m =
        render::PerspectiveMatrix(row.fov, Camera::kScreenWidth / Camera::kScreenHeight,
                                  camera.nearClip, camera.farClip) *
        render::ViewMatrix(o.Position(), o.Rotation());
    const glm::vec4 clip = m * glm::vec4(row.world, 1.0f);
    ASSERT_GT(clip.w, 0.0f) << "the point is in front of the eye";
    const Vec2 pixel((clip.x / clip.w + 1) * 0.5f * Camera::kScreenWidth,
                     (1 - clip.y / clip.w) * 0.5f * Camera::kScreenHeight);
    const Vec2 expected = camera.WorldToScreenPoint(row.world);
    EXPECT_NEAR(pixel.x, expected.x, 0.05f);
    EXPECT_NEAR(pixel.y, expected.y, 0.05f);
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
  }
}

TEST_F(Render_Camera, ATapPicksWhatTheWindowShowsAtAnyAspect) {
  // A point drawn at a window pixel, taken back to the reference screen, is where the engine's
  // own projection puts it: the tap's ray goes through what the player touched.
  EmptyScene();
  SceneObject& o = Spawn("Eye");
  auto& camera = o.Add<Camera>();
  o.SetPosition({3, 5, -11});
  o.SetEulerAngles({25, 10, 0});
  const struct {
    int width, height;
  } windows[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {720, 1280}, {640, 360}};
  const Vec3 points[] = {{4, 0, 0}, {-6, 0, 8}, {9, 1, 3}};
  for (const auto& w : windows) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    const float aspect = static_cast<float>(w.width) / static_cast<float>(w.height);
    const glm::mat4 m =
        render::PerspectiveMatrix(render::ViewFieldOfView(camera.fieldOfView, aspect), aspect,
                                  camera.nearClip, camera.farClip) *
        render::ViewMatrix(o.Position(), o.Rotation());
    const ui::ScreenFit fit =
        ui::ScreenFit::For(static_cast<float>(w.width), static_cast<float>(w.height));
    // The reference screen's whole width is in view, a narrow window's too: what a level puts
    // at its sides does not go out of the window or under the controls anchored to its edges.
    EXPECT_GE(fit.offsetX, -1e-3f);
    EXPECT_GE(fit.offsetY, -1e-3f);
    for (const Vec3& world : points) {
      const glm::vec4 clip = m * glm::vec4(world, 1.0f);
      ASSERT_GT(clip.w, 0.0f);
      const Vec2 drawnAt((clip.x / clip.w + 1) * 0.5f * static_cast<float>(w.width),
                         (1 - clip.y / clip.w) * 0.5f * static_cast<float>(w.height));
      const Vec2 tap = fit.ToReference(drawnAt);
      const Vec2 expected = camera.WorldToScreenPoint(world);
      EXPECT_NEAR(tap.x, expected.x, 0.05f);
      EXPECT_NEAR(tap.y, expected.y, 0.05f);
    }
  }
}

TEST(Render_CameraMath, SunViewCentresTheFocusAndKeepsTheRadiusInside) {
  const Vec3 focus(10, 0, -5);
  const glm::mat4 sun = render::SunMatrix(focus, 20, glm::normalize(Vec3(0.4f, -0.8f, 0.3f)));
  const glm::vec4 c = sun * glm::vec4(focus, 1);
  EXPECT_NEAR(c.x, 0, 1e-4f);
  EXPECT_NEAR(c.y, 0, 1e-4f);
  for (Vec3 d : {Vec3(19, 0, 0), Vec3(0, 0, -19), Vec3(-12, 6, 12)}) {
    const glm::vec4 p = sun * glm::vec4(focus + d, 1);
    EXPECT_LE(std::abs(p.x), 1.0f);
    EXPECT_LE(std::abs(p.y), 1.0f);
    EXPECT_LE(std::abs(p.z), 1.0f);
  }
  // Straight down still has a valid up reference.
  const glm::vec4 below = render::SunMatrix(focus, 20, Vec3(0, -1, 0)) * glm::vec4(focus, 1);
  EXPECT_FALSE(std::isnan(below.x));
}

TEST(Render_CameraMath, GroundFocusIsWhereTheViewMeetsTheGround) {
  const Quat down45 = QuatFromEuler(Vec3(45, 0, 0));
  const Vec3 f = render::GroundFocus(Vec3(0, 10, 0), down45, 15);
  EXPECT_NEAR(f.y, 0, 1e-4f);
  EXPECT_NEAR(f.z, 10, 1e-3f);
  // Level with the horizon: a point ahead instead of infinity.
  const Vec3 ahead = render::GroundFocus(Vec3(0, 2, 0), Quat(1, 0, 0, 0), 15);
  EXPECT_NEAR(ahead.z, 15, 1e-4f);
}

}  // namespace
}  // namespace sw::test
