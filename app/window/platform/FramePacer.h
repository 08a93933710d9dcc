#pragma once
// The frame limiter's arithmetic: how long to wait after a frame so that frames start no closer
// than the target period, without drifting when a frame runs late.

namespace sw::window {

struct FramePacer {
  double period = 1.0 / 60.0;  // seconds per frame
  // Seconds to wait after a frame presented at `now` when the previous frame was presented
  // at `last` (0 when the frame already took its period or longer).
  double WaitAfter(double last, double now) const {
    const double wait = last + period - now;
    return wait > 0 && wait <= period ? wait : 0;
  }
};

}  // namespace sw::window
