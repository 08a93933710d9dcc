#pragma once
// How far ahead the game's thread keeps an output that has no thread of its own (the page's
// audio worklet, fed a chunk each frame): far enough to ride out the longest frame seen lately,
// so a slow frame does not starve it, and no further, so the sound keeps up with the game.

#include <algorithm>
#include <cmath>

namespace sw::window {

inline constexpr double kLeastAheadSeconds = 0.1;
inline constexpr double kMostAheadSeconds = 0.5;

// Frames to mix now, with `queued` frames still waiting in the output at `rate` frames a second
// and `frameSeconds` between the last two frames of the game.
inline int FramesToFeed(int queued, int rate, double frameSeconds) {
  if (rate <= 0) return 0;
  const double frame = std::isfinite(frameSeconds) ? std::max(frameSeconds, 0.0) : 0.0;
  const double ahead = std::clamp(1.5 * frame + 0.05, kLeastAheadSeconds, kMostAheadSeconds);
  const int target = static_cast<int>(std::ceil(ahead * rate));
  return std::max(0, target - std::max(queued, 0));
}

}  // namespace sw::window
