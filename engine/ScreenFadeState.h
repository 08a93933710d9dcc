#pragma once
// The screen-fade service: one chain of fade in, hold, fade out on scaled time.

#include "host/Services.h"

namespace sw {

class ScreenFadeState final : public ScreenFade {
 public:
  void Start(float in, float hold, float out) override;
  Phase CurrentPhase() const override { return mPhase; }
  float Alpha() const override;
  // Advances by `dt` seconds of scaled time.
  void Advance(float dt);
  int StartedCount() const { return mStarted; }

 private:
  Phase mPhase = Phase::Idle;
  float mIn = 0, mHold = 0, mOut = 0;
  float mElapsed = 0;  // within the current phase
  int mStarted = 0;
};

}  // namespace sw
