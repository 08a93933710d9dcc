/*
 * Works out the screen areas kept for the banner and the minimap. The banner is given in reference
 * units with an anchor per axis, so its final place depends on the layout it is put on, while the
 * minimap is sized in window pixels and divided back into layout units.
 */
#include "app/window/ui/Reserved.h"

#include <algorithm>

namespace sw::ui {

Placement BannerPlacement(BannerPosition position) {
  constexpr float w = 640, h = 80;
  const float right = kReferenceWidth - w, bottom = kReferenceHeight - h;
  switch (position) {
    case BannerPosition::Top:
      return {{right / 2, 0, w, h}, Anchor::Centre, Anchor::Start};
    case BannerPosition::TopLeft:
      return {{0, 0, w, h}, Anchor::Start, Anchor::Start};
    case BannerPosition::TopRight:
      return {{right, 0, w, h}, Anchor::End, Anchor::Start};
    case BannerPosition::BottomLeft:
      return {{0, bottom, w, h}, Anchor::Start, Anchor::End};
    case BannerPosition::BottomRight:
      return {{right, bottom, w, h}, Anchor::End, Anchor::End};
    case BannerPosition::Center:
      return {{right / 2, bottom / 2, w, h}, Anchor::Centre, Anchor::Centre};
    // Shares the return below the switch, so a value outside the listed cases also ends up at the
    // bottom centre.
    case BannerPosition::Bottom:
      break;
  }
  return {{right / 2, bottom, w, h}, Anchor::Centre, Anchor::End};
}

Rect MinimapArea(const Layout& layout) {
  // The renderer's corner square in window pixels (render::MinimapRect), in layout units: a
  // quarter of the shorter side, below the top right controls.
  const float w = layout.width * layout.scale, h = layout.height * layout.scale;
  // A 1920 x 1080 window gives a square of 270 with a margin of 18; at a layout scale of 1.5 that
  // is 180 units.
  const float size = std::max(64.0f, std::min(w, h) / 4.0f);
  const float margin = std::max(8.0f, h / 60.0f);
  const float top = h * 0.245f;
  return {(w - size - margin) / layout.scale, top / layout.scale, size / layout.scale,
          size / layout.scale};
}

}  // namespace sw::ui
