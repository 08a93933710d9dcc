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

// Draws over everything else on the UI's `layout`, which `fit` takes to the framebuffer; `now`
// is the engine's unscaled time.
void DrawAdOverlays(const SimulatedAds& ads, ui::Painter& painter, const ui::Layout& layout,
                    const ui::ScreenFit& fit, int width, int height, double now);

}  // namespace sw::window
