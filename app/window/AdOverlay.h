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

// How long an advertisement must have been in front before it takes the screen's presses, in
// the network's (unscaled) seconds. A tap that lands as an advertisement opens was aimed at what
// the player saw a moment ago (a dialog's button): it goes there, as a network ignores the taps
// of an advertisement's first moments rather than count an accidental click.
inline constexpr double kAdTakesPressesAfter = 0.35;

// An advertisement covers the game and has been in front long enough to take presses at `now`.
bool AdTakesPresses(const SimulatedAds& ads, double now);

// Draws over everything else on the UI's `layout`, which `fit` takes to the framebuffer; `now`
// is the engine's unscaled time.
void DrawAdOverlays(const SimulatedAds& ads, ui::Painter& painter, const ui::Layout& layout,
                    const ui::ScreenFit& fit, int width, int height, double now);

}  // namespace sw::window
