#pragma once
// The 1280 x 720 reference screen that UI content is placed on and taps are given in, fitted
// into a window: the UI scaled uniformly by the smaller ratio and centred, so nothing is
// stretched or cut off, and the 3D view around it at the window's own aspect. Placements
// that anchor to an edge keep their distance from that edge of the window (or of its safe area)
// instead, at a scale that keeps controls as large on a wide phone as on a 4:3 screen.

#include <string>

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

  // The fit for a window of `width` x `height` pixels, the UI's and the 3D view's alike: the
  // world spans the window at its own aspect around the fitted reference screen, so a wider
  // window shows more world at the sides and a narrower one more above and below (the renderer
  // widens its field of view to match: render::ViewFieldOfView).
  static ScreenFit For(float width, float height);
  Rect ToWindow(const Rect& reference) const;
  Vec2 ToReference(Vec2 window) const;
};

// A background that reaches an edge of the reference screen reaches the window's edge too, so a
// window of another shape shows no bands beside a menu or a dimmed dialog. `fitted` is
// `reference` placed by the fit; with `stretch` the box grows to the edges it touches, otherwise
// (a tiled strip) it keeps its height and moves onto the one edge it touches.
Rect BleedToEdges(const Rect& reference, const Rect& fitted, float windowWidth, float windowHeight,
                  bool stretch);

// Where a placement stands along one axis when the screen is not 1280 x 720.
enum class Anchor {
  None,    // on the letterboxed reference screen, as a placement without anchors
  Start,   // keeps its distance from the left (top) edge
  Centre,  // keeps its offset from the middle
  End,     // keeps its distance from the right (bottom) edge
};

// "left" / "top", "center" / "middle", "right" / "bottom", or "" (none). False for other words.
bool ParseAnchor(const std::string& word, Anchor* out);

struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// How an element is placed: its authored rect on the reference screen and its anchors.
struct Placement {
  Rect authored;
  Anchor x = Anchor::None, y = Anchor::None;
  bool safeArea = false;  // anchored to the safe area's edges (clear of a notch) not the screen's
  bool Anchored() const { return x != Anchor::None || y != Anchor::None; }
};

// The screen UI elements are laid out on, in layout units: reference pixels at the scale anchored
// placements keep. That scale is the window's height over 720, unless the window is narrower
// than 1100 x 720 (then its width over 1100): the layout screen is at least 720 high and 1100
// wide, so a panel that fits 1100 x 720 fits every landscape screen, and on a 4:3 screen the
// controls leave the middle to the world.
struct Layout {
  static constexpr float kNarrowestWidth = 1100.0f;

  float width = kReferenceWidth, height = kReferenceHeight;
  float scale = 1.0f;     // window pixels per layout unit
  Insets safe;            // the safe area's insets, layout units
  ScreenFit letterboxed;  // the reference screen fitted into the layout screen (plain placements)

  // The layout of a `width` x `height` window whose safe area is inset by `safeInWindow` pixels.
  static Layout For(float width, float height, const Insets& safeInWindow = {});
  // Layout units to window pixels.
  ScreenFit ToWindow() const { return {scale, 0.0f, 0.0f}; }
  // Where `placement` lands, in layout units.
  Rect Place(const Placement& placement) const;
  // Layout units per reference pixel for an element so placed (text and borders scale with it).
  float Zoom(const Placement& placement) const {
    return placement.Anchored() ? 1.0f : letterboxed.scale;
  }
};

}  // namespace sw::ui
