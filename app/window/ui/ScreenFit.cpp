#include "app/window/ui/ScreenFit.h"

#include <algorithm>

namespace sw::ui {

ScreenFit ScreenFit::For(float width, float height) {
  ScreenFit fit;
  fit.scale = std::max(std::min(width / kReferenceWidth, height / kReferenceHeight), 1e-3f);
  fit.offsetX = (width - kReferenceWidth * fit.scale) * 0.5f;
  fit.offsetY = (height - kReferenceHeight * fit.scale) * 0.5f;
  return fit;
}

ScreenFit ScreenFit::ForWorld(float width, float height) {
  ScreenFit fit;
  fit.scale = std::max(height, 1.0f) / kReferenceHeight;
  fit.offsetX = (width - kReferenceWidth * fit.scale) * 0.5f;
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
  if (reference.x <= 0) left = 0;
  if (reference.x + reference.width >= kReferenceWidth) right = windowWidth;
  const bool atTop = reference.y <= 0;
  const bool atBottom = reference.y + reference.height >= kReferenceHeight;
  if (stretch) {
    if (atTop) top = 0;
    if (atBottom) bottom = windowHeight;
  } else if (atBottom != atTop) {
    const float height = bottom - top;
    top = atTop ? 0 : windowHeight - height;
    bottom = top + height;
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace sw::ui
