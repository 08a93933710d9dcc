/*
 * Turns elapsed scaled time into a screen opacity: Start resets the chain, Advance carries time
 * through its phases, and Alpha reads the result without changing it.
 */
#include "engine/ScreenFadeState.h"

#include <algorithm>

namespace sw {

void ScreenFadeState::Start(float in, float hold, float out) {
  mIn = std::max(0.0f, in);
  mHold = std::max(0.0f, hold);
  mOut = std::max(0.0f, out);
  mElapsed = 0;
  mPhase = Phase::In;
  ++mStarted;
  // Passes zero-length phases now, so a chain of three zeros is Idle again before Start returns.
  Advance(0);
}

void ScreenFadeState::Advance(float dt) {
  mElapsed += dt;
  // Zero-length phases pass at once; a long frame may cross several phases.
  for (;;) {
    const float length = mPhase == Phase::In ? mIn : mPhase == Phase::Hold ? mHold : mOut;
    if (mPhase == Phase::Idle || mElapsed < length) return;
    // The remainder carries over: with phases of 1, 2 and 1 seconds, an elapsed 3.5 ends 0.5 into
    // Out, where Alpha gives 0.5.
    mElapsed -= length;
    mPhase = mPhase == Phase::In ? Phase::Hold : mPhase == Phase::Hold ? Phase::Out : Phase::Idle;
    if (mPhase == Phase::Idle) mElapsed = 0;
  }
}

float ScreenFadeState::Alpha() const {
  switch (mPhase) {
    case Phase::In:
      return mIn > 0 ? std::clamp(mElapsed / mIn, 0.0f, 1.0f) : 1.0f;
    case Phase::Hold:
      return 1.0f;
    case Phase::Out:
      return mOut > 0 ? std::clamp(1.0f - mElapsed / mOut, 0.0f, 1.0f) : 0.0f;
    case Phase::Idle:
      break;
  }
  return 0.0f;
}

}  // namespace sw
