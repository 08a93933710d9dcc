#pragma once
// Dynamic resolution: the share of the window's pixels the 3D view is drawn at, adapted to the
// time between drawn frames so the frame rate holds. A few slow frames lower it at once, in
// proportion to how slow they were, and so do frames that miss their time too often. Frames on
// time raise it by a small step now and then, to find out whether it can be sharper (a
// display's frame clock hides how much time is left in a frame); a step that proves too much
// makes the next try wait twice as long, so it settles at the sharpest scale that holds instead
// of swinging. A gap far longer than any frame (a page in the background, a test harness holding
// the game) is no measure of drawing and is left out.

#include <vector>

namespace sw::render {

class DynamicResolution {
 public:
  struct Limits {
    double slowFrame = 1.0 / 30.0 + 0.004;  // a frame slower than this is below 30 fps
    // Frames slower than this on average over `rateWindow` seconds are below 30 fps, though
    // most of them are on time: a display's clock shows a frame that misses as one of 1.5 or 2
    // frame periods, so the middle frame alone would keep a rate of 28 or 29 fps.
    double rateFrame = 1.0 / 30.0 + 0.001;
    double rateWindow = 0.5;
    double fastFrame = 1.0 / 45.0;  // frames faster than this leave room to sharpen
    double firstTry = 2.0;          // seconds on time before a step up
    double longestTry = 16.0;
    double ignoredGap = 0.5;  // seconds: no frame; not counted
    float lowest = 0.35f;     // of the window's size in each direction
    float lowerBy = 0.85f;
    float raiseBy = 1.08f;
  };

  DynamicResolution() : DynamicResolution(Limits{}) {}
  explicit DynamicResolution(const Limits& limits) : mLimits(limits), mTryAfter(limits.firstTry) {}

  // Tells a frame drawn at `now` (seconds) and gives the scale to draw the next one at.
  float Next(double now);
  float Scale() const { return mScale; }

 private:
  Limits mLimits;
  float mScale = 1.0f;
  double mLast = -1.0;
  std::vector<double> mWindow;  // frame intervals since the scale last changed
  double mWindowTime = 0.0;
  double mTryAfter;      // seconds on time before the next step up
  bool mRaised = false;  // the last change was a step up
  float mBeforeRaise = 1.0f;
};

}  // namespace sw::render
