#pragma once
// The simulated advertising network made visible: an interstitial, rewarded or splash
// advertisement covers the whole window for as long as it is open, with a countdown (and the
// reward it pays when watched to the end); a banner is a strip at its position.

#include "app/window/ui/Painter.h"
#include "host/AdsSdk.h"

namespace sw {
class SimulatedAds;
}

namespace sw::window {

// Draws over everything else; `fit` places the banner on the reference screen, `now` is the
// engine's unscaled time.
void DrawAdOverlays(const SimulatedAds& ads, ui::Painter& painter, const ui::ScreenFit& fit,
                    int width, int height, double now);

// The banner's strip on the 1280 x 720 reference screen for a position.
ui::Rect BannerRect(BannerPosition position);

}  // namespace sw::window
