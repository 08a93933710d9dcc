/*
 * Carries rectangles authored on the reference screen over to a window of another shape. ScreenFit
 * scales the whole reference screen evenly and centres it, while Layout measures the window in
 * units of its own scale and shifts anchored items towards the edges. Layout::Place picks between
 * the two, and both ways give layout units.
 */
#include "app/window/ui/ScreenFit.h"

#include <algorithm>

namespace sw::ui {

ScreenFit ScreenFit::For(float width, float height) {
  ScreenFit fit;
  // The smaller ratio lets the whole reference screen fit. The floor keeps ToReference from
  // dividing by zero in an empty window.
  fit.scale = std::max(std::min(width / kReferenceWidth, height / kReferenceHeight), 1e-3f);
  fit.offsetX = (width - kReferenceWidth * fit.scale) * 0.5f;
  fit.offsetY = (height - kReferenceHeight * fit.scale) * 0.5f;
  return fit;
}

Rect ScreenFit::ToWindow(const Rect& r) const {
  return {offsetX + r.x * scale, offsetY + r.y * scale, r.width * scale, r.height * scale};
}

Vec2 ScreenFit::ToReference(Vec2 p) const {
  return {(p.x - offsetX) / scale, (p.y - offsetY) / scale};
}

Rect BleedToEdges(const Rect& reference, const Rect& r, float windowWidth, float windowHeight,
                  bool stretch) {
  float left = r.x, top = r.y, right = r.x + r.width, bottom = r.y + r.height;
  // `reference` decides which edges are touched and `r` supplies the window pixels to extend.
  if (reference.x <= 0) left = 0;
  if (reference.x + reference.width >= kReferenceWidth) right = windowWidth;
  const bool atTop = reference.y <= 0;
  const bool atBottom = reference.y + reference.height >= kReferenceHeight;
  if (stretch) {
    if (atTop) top = 0;
    if (atBottom) bottom = windowHeight;
  } else if (atBottom != atTop) {
    // Without stretching, the height is kept and the box slides: one 60 high at the bottom of an
    // 800 high window starts at 740. A box touching both edges, or neither, stays put.
    const float height = bottom - top;
    top = atTop ? 0 : windowHeight - height;
    bottom = top + height;
  }
  return {left, top, right - left, bottom - top};
}

bool ParseAnchor(const std::string& word, Anchor* out) {
  if (word.empty()) {
    *out = Anchor::None;
  } else if (word == "left" || word == "top") {
    *out = Anchor::Start;
  } else if (word == "center" || word == "middle") {
    *out = Anchor::Centre;
  } else if (word == "right" || word == "bottom") {
    *out = Anchor::End;
  } else {
    // `out` is left untouched for an unknown word.
    return false;
  }
  return true;
}

Layout Layout::For(float width, float height, const Insets& safeInWindow) {
  Layout layout;
  // Height sets the scale until the window is too narrow, when width takes over so the layout
  // keeps at least `kNarrowestWidth` units.
  layout.scale = std::max(std::min(height / kReferenceHeight, width / kNarrowestWidth), 1e-3f);
  layout.width = width / layout.scale;
  layout.height = height / layout.scale;
  // Insets that would leave less than half the window (a page's bad figures) are cut to that.
  const float across = std::max(safeInWindow.left + safeInWindow.right, 1e-6f);
  const float down = std::max(safeInWindow.top + safeInWindow.bottom, 1e-6f);
  // Both sides shrink in proportion: insets of 400 and 400 in a window 1000 wide become 250 each.
  const float fx = std::min(1.0f, width * 0.5f / across);
  const float fy = std::min(1.0f, height * 0.5f / down);
  layout.safe = {safeInWindow.left * fx / layout.scale, safeInWindow.top * fy / layout.scale,
                 safeInWindow.right * fx / layout.scale, safeInWindow.bottom * fy / layout.scale};
  layout.letterboxed = ScreenFit::For(layout.width, layout.height);
  return layout;
}

namespace {

// The start of a span of `size` authored at `at` on an axis of `reference` units, on a screen
// whose usable part runs from `from` to `to`.
float Along(Anchor anchor, float at, float reference, float from, float to) {
  switch (anchor) {
    case Anchor::Start:
      return from + at;
    case Anchor::End:
      // Keeps the distance to the far edge: at 900 of 1000 units, with a usable end at 1200, the
      // item starts at 1100.
      return to - reference + at;
    case Anchor::Centre:
    case Anchor::None:
      break;
  }
  return at + (from + to - reference) * 0.5f;
}

}  // namespace

Rect Layout::Place(const Placement& p) const {
  // Items without an anchor ignore the safe area and are scaled by the letterbox; anchored ones
  // keep their authored size.
  if (!p.Anchored()) return letterboxed.ToWindow(p.authored);
  const Insets edge = p.safeArea ? safe : Insets{};
  return {Along(p.x, p.authored.x, kReferenceWidth, edge.left, width - edge.right),
          Along(p.y, p.authored.y, kReferenceHeight, edge.top, height - edge.bottom),
          p.authored.width, p.authored.height};
}

}  // namespace sw::ui
