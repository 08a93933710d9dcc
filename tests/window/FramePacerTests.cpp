// The frame limiter's waits.
#include <gtest/gtest.h>

#include "app/window/platform/FramePacer.h"

namespace sw::test {
namespace {

TEST(Window_FramePacer, WaitsOutTheRestOfTheFrameAndNeverMore) {
  const window::FramePacer pacer;  // 1/60 s
  struct Row {
    const char* name;
    // Both clock readings and the wait are in seconds. In the first row 4 ms of the roughly 16.67
    // ms period are used, so about 12.67 ms remain. In the last row the clock falls from 1.2 to
    // 1.0.
    double last, now, wait;
  } rows[] = {
      {"a quick frame waits the rest of its period", 1.0, 1.004, 1.0 / 60.0 - 0.004},
      {"a frame that took its period waits nothing", 1.0, 1.0 + 1.0 / 60.0, 0},
      {"a late frame waits nothing", 1.0, 1.05, 0},
      {"a clock that went back waits no more than a period", 1.2, 1.0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_NEAR(pacer.WaitAfter(row.last, row.now), row.wait, 1e-9);
  }
}

}  // namespace
}  // namespace sw::test
