/*
 * Decides for each frame which of two kept views to redraw, alternating between them and redrawing
 * a stale one out of turn.
 */
#include "app/window/render/PassSchedule.h"

namespace sw::render {

PassSchedule::Plan PassSchedule::Next(const Frame& frame) {
  const bool consecutive =
      (mHasShadow || mHasMinimap) && frame.time >= mTime && frame.time - mTime <= kMaxGap;
  const bool shadowStale = !mHasShadow || !consecutive ||
                           glm::distance(frame.focus, mFocus) > kMaxFocusDrift ||
                           glm::dot(frame.toSun, mToSun) < 0.99999f;
  const bool minimapStale =
      frame.minimapVisible && (!mHasMinimap || !consecutive || frame.minimapSize != mMinimapSize);
  Plan plan;
  plan.shadow = shadowStale || mShadowTurn;
  plan.minimap = frame.minimapVisible && (minimapStale || !mShadowTurn);
  mShadowTurn = !mShadowTurn;
  mTime = frame.time;
  if (plan.shadow) {
    mHasShadow = true;
    // Stored only on a redraw, so slow drift adds up against the map as drawn.
    mFocus = frame.focus;
    mToSun = frame.toSun;
  }
  if (plan.minimap) {
    mHasMinimap = true;
    mMinimapSize = frame.minimapSize;
  }
  // Hiding the minimap forgets it, so it is redrawn on the frame it reappears.
  if (!frame.minimapVisible) mHasMinimap = false;
  return plan;
}

}  // namespace sw::render
