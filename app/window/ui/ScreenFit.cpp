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

Rect ScreenFit::ToWindow(const Rect& r) const {
  return {offsetX + r.x * scale, offsetY + r.y * scale, r.width * scale, r.height * scale};
}

Vec2 ScreenFit::ToReference(Vec2 p) const {
  return {(p.x - offsetX) / scale, (p.y - offsetY) / scale};
}

}  // namespace sw::ui
