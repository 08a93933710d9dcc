#include "app/window/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace sw::render {

float DynamicResolution::Next(double now) {
  const double interval = mLast < 0.0 ? -1.0 : now - mLast;
  mLast = now;
  if (interval <= 0.0 || interval > mLimits.ignoredGap) return mScale;
  mWindow.push_back(interval);
  mWindowTime += interval;
  // Judged on the middle of a few frames, so one hitch changes nothing.
  if (mWindow.size() < 3) return mScale;
  std::vector<double> sorted = mWindow;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const double median = sorted[sorted.size() / 2];
  const double mean = mWindowTime / static_cast<double>(mWindow.size());
  const bool missing = mWindowTime >= mLimits.rateWindow && mean > mLimits.rateFrame;
  float next = mScale;
  if (median > mLimits.slowFrame || missing) {
    // Drawing costs about as much as the pixels drawn: far too slow frames jump most of the way
    // to the scale that would hold the rate, at most halving it.
    const double wanted = std::sqrt(mLimits.slowFrame / std::max(median, mean));
    const float step = static_cast<float>(std::clamp(wanted, 0.5, double{mLimits.lowerBy}));
    next = std::max(mLimits.lowest, mScale * step);
    if (mRaised) {
      // The step up was too much: back to where frames were on time, and a longer wait.
      next = mBeforeRaise;
      mTryAfter = std::min(mTryAfter * 2.0, mLimits.longestTry);
    }
    mRaised = false;
  } else if (mScale < 1.0f && mWindowTime >= 1.0 && median < mLimits.fastFrame) {
    next = std::min(1.0f, mScale * mLimits.raiseBy);
    mTryAfter = mLimits.firstTry;
    mBeforeRaise = mScale;
    mRaised = true;
  } else if (mScale < 1.0f && mWindowTime >= mTryAfter) {
    next = std::min(1.0f, mScale * mLimits.raiseBy);
    mBeforeRaise = mScale;
    mRaised = true;
  } else {
    // On time: nothing changes; at full scale only the last second is kept.
    if (mScale >= 1.0f && mWindowTime >= 1.0) {
      mWindow.clear();
      mWindowTime = 0.0;
    }
    return mScale;
  }
  mScale = next;
  mWindow.clear();
  mWindowTime = 0.0;
  return mScale;
}

}  // namespace sw::render
