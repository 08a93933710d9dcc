#pragma once
// The 1280 x 720 reference screen that UI content is placed on and taps are given in, fitted
// into a window: the UI scaled uniformly by the smaller ratio and centred, so nothing is
// stretched or cut off; the 3D view spanning the window at the window's own aspect.

#include "host/Math.h"
#include "host/Rendering.h"

namespace sw::ui {

inline constexpr float kReferenceWidth = Camera::kScreenWidth;
inline constexpr float kReferenceHeight = Camera::kScreenHeight;

// An axis-aligned rectangle, origin top left.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
};

struct ScreenFit {
  float scale = 1.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;

  // The UI's fit for a window of `width` x `height` pixels.
  static ScreenFit For(float width, float height);
  // The 3D view's: the world spans the window at its own aspect, so the reference screen is
  // scaled by the height and centred across (a wider window shows more world at the sides).
  static ScreenFit ForWorld(float width, float height);
  Rect ToWindow(const Rect& reference) const;
  Vec2 ToReference(Vec2 window) const;
};

// A background that reaches an edge of the reference screen reaches the window's edge too, so a
// window of another shape shows no bands beside a menu or a dimmed dialog. `fitted` is
// `reference` placed by the fit; with `stretch` the box grows to the edges it touches, otherwise
// (a tiled strip) it keeps its height and moves onto the one edge it touches.
Rect BleedToEdges(const Rect& reference, const Rect& fitted, float windowWidth, float windowHeight,
                  bool stretch);

}  // namespace sw::ui
