// Turns between the sun's depth map and the minimap: each every other frame on a run of
// consecutive frames, both at once whenever what they show has moved on.
#include <gtest/gtest.h>

#include "app/window/render/PassSchedule.h"

namespace sw::test {
namespace {

using render::PassSchedule;

// The sun's direction is the same in every frame, so a redraw in these tests comes from time,
// focus or the minimap.
PassSchedule::Frame At(double time, Vec3 focus = Vec3(0), bool minimap = true, int size = 180) {
  PassSchedule::Frame f;
  f.time = time;
  f.focus = focus;
  f.toSun = glm::normalize(Vec3(0.3f, 0.8f, 0.2f));
  f.minimapVisible = minimap;
  f.minimapSize = size;
  return f;
}

TEST(Render_PassSchedule, ConsecutiveFramesTakeTurnsAndEachFramePaysForOne) {
  PassSchedule schedule;
  const auto first = schedule.Next(At(1.0));
  EXPECT_TRUE(first.shadow && first.minimap) << "nothing drawn yet";
  int shadows = 0, minimaps = 0;
  for (int i = 1; i <= 10; ++i) {
    // The focus creeps 0.05 a frame, 0.5 in all, which must not count as a cut. Odd frames draw
    // the minimap and even ones the sun's map, hence five of each.
    const auto plan = schedule.Next(At(1.0 + i / 60.0, Vec3(0.05f * i, 0, 0)));
    EXPECT_NE(plan.shadow, plan.minimap) << "frame " << i;
    shadows += plan.shadow;
    minimaps += plan.minimap;
  }
  EXPECT_EQ(shadows, 5);
  EXPECT_EQ(minimaps, 5);
}

TEST(Render_PassSchedule, AViewIsRedrawnOutOfTurnWhenWhatItShowsHasMovedOn) {
  const double next = 1.0 + 3 / 60.0;  // the minimap's turn
  struct Row {
    const char* name;
    PassSchedule::Frame frame;
    bool shadow, minimap;
  } rows[] = {
      {"the next frame", At(next), false, true},
      {"a picture taken seconds later", At(4.0), true, true},
      {"game time went back (a new scene)", At(0.2), true, true},
      {"the camera cut to another place", At(next, Vec3(9, 0, 0)), true, true},
      {"the window was resized", At(next, Vec3(0), true, 240), false, true},
      {"the game is paused: the same time is still consecutive", At(1.0 + 2 / 60.0), false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PassSchedule schedule;
    // The three frames draw both, then the minimap, then the sun's map, which leaves the minimap
    // next. A fresh schedule for each row keeps one case from shifting the turns of another.
    for (int i = 0; i < 3; ++i) schedule.Next(At(1.0 + i / 60.0));
    const auto plan = schedule.Next(row.frame);
    EXPECT_EQ(plan.shadow, row.shadow);
    EXPECT_EQ(plan.minimap, row.minimap);
  }
}

TEST(Render_PassSchedule, WithoutAMinimapTheSunsMapStillWaitsItsTurn) {
  PassSchedule schedule;
  EXPECT_TRUE(schedule.Next(At(1.0, Vec3(0), false)).shadow);
  EXPECT_FALSE(schedule.Next(At(1.0 + 1 / 60.0, Vec3(0), false)).shadow);
  // This third frame would be the sun's turn, so the minimap is drawn here because it has just
  // appeared.
  const auto shown = schedule.Next(At(1.0 + 2 / 60.0, Vec3(0), true));
  EXPECT_TRUE(shown.minimap) << "a minimap that comes into view is drawn at once";
}

}  // namespace
}  // namespace sw::test
