#pragma once
// Parts of the screen the window draws itself, which the content's controls must leave free: the
// advertisement banner's strip and the minimap's corner.

#include "app/window/ui/ScreenFit.h"
#include "host/AdsSdk.h"

namespace sw::ui {

// The banner: a 640 x 80 strip of the reference screen, anchored to the edges its position names.
Placement BannerPlacement(BannerPosition position);

// The minimap's square on `layout`, in layout units (the corner the renderer draws it in).
Rect MinimapArea(const Layout& layout);

}  // namespace sw::ui
