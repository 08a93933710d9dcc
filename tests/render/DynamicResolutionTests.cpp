// Dynamic resolution: the 3D view's scale follows the time between drawn frames.
#include <gtest/gtest.h>

#include <vector>

#include "app/window/render/DynamicResolution.h"

namespace sw::test {
namespace {

// Frames `interval` seconds apart for `seconds`, from `*now` on; the last scale given.
float Frames(render::DynamicResolution& r, double* now, double interval, double seconds) {
  float scale = r.Scale();
  for (double end = *now + seconds; *now < end; *now += interval) scale = r.Next(*now);
  return scale;
}

TEST(Render_DynamicResolution, FollowsTheFrameRate) {
  struct Row {
    const char* name;
    double interval;  // seconds between frames
    double seconds;
    float low, high;  // where the scale ends
  };
  const Row rows[] = {
      {"frames on time keep full scale", 1.0 / 60.0, 10, 1.0f, 1.0f},
      {"30 fps keeps full scale", 1.0 / 30.0, 10, 1.0f, 1.0f},
      {"3 fps falls to the lowest within seconds", 0.33, 3, 0.35f, 0.35f},
      {"a few frames at 20 fps lower it a step", 0.05, 0.2, 0.8f, 0.9f},
      {"gaps far longer than a frame are no measure", 2.0, 60, 1.0f, 1.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    render::DynamicResolution r;
    double now = 0;
    const float scale = Frames(r, &now, row.interval, row.seconds);
    EXPECT_GE(scale, row.low);
    EXPECT_LE(scale, row.high);
  }
}

TEST(Render_DynamicResolution, FramesThatOftenMissTheirTimeLowerIt) {
  // At a display's 60 Hz, 30 fps drawing that misses one frame in eight shows as 33 ms frames
  // with a 50 ms one among them: 28 fps, though the middle frame is on time.
  render::DynamicResolution r;
  double now = 0;
  for (int frame = 0; now < 10; ++frame) {
    now += frame % 8 == 7 ? 0.05 : 1.0 / 30.0;
    r.Next(now);
  }
  EXPECT_LT(r.Scale(), 1.0f);
}

TEST(Render_DynamicResolution, ComesBackWhenFramesAreFastAgain) {
  render::DynamicResolution r;
  double now = 0;
  ASSERT_LT(Frames(r, &now, 0.2, 3), 0.5f);
  EXPECT_EQ(Frames(r, &now, 1.0 / 60.0, 30), 1.0f);
}

TEST(Render_DynamicResolution, SettlesBelowAScaleThatProvesTooMuch) {
  // Frames cost in proportion to the pixels: on time up to a scale of 0.6, slow above it. After
  // its first seconds the scale stays in [0.5, 0.6] but for rare, single probes above it.
  render::DynamicResolution r;
  double now = 0;
  float scale = r.Scale();
  int frames = 0, slow = 0;
  while (now < 240) {
    const double interval = scale > 0.6f ? 0.045 : 1.0 / 30.0;
    now += interval;
    scale = r.Next(now);
    if (now < 10) continue;
    ++frames;
    slow += scale > 0.6f;
    EXPECT_GE(scale, 0.5f) << "at " << now << " s";
  }
  EXPECT_LT(slow, frames / 100) << "too many frames above the scale that holds";
}

}  // namespace
}  // namespace sw::test
