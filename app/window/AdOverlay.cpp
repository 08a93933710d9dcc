/*
 * Decides when an open advertisement takes over the presses, and paints the network's banners and
 * open advertisements. Nothing is kept between calls: the bar and the countdown follow from `now`
 * and the advertisement's opening and closing times, so `now` must be on the same clock as those.
 * Banners are painted first, so that an open advertisement hides them.
 */
#include "app/window/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/window/ui/Reserved.h"
#include "engine/ads/SimulatedAds.h"

namespace sw::window {

bool AdTakesPresses(const SimulatedAds& ads, double now) {
  for (const SimulatedAds::OpenAd& ad : ads.OpenAds())
    if (now - ad.openedAt >= kAdTakesPressesAfter - 1e-9) return true;
  return false;
}

void DrawAdOverlays(const SimulatedAds& ads, ui::Painter& painter, const ui::Layout& layout,
                    const ui::ScreenFit& fit, int width, int height, double now) {
  const float s = fit.scale;
  // The advertisement's card stays in the middle of the screen.
  const auto at = [&](const ui::Rect& r) {
    return fit.ToWindow(layout.Place({r, ui::Anchor::Centre, ui::Anchor::Centre}));
  };
  const ui::Color white{1, 1, 1, 1}, amber{1.0f, 0.79f, 0.29f, 1}, soft{0.8f, 0.85f, 0.9f, 1};
  for (BannerPosition position : ads.VisibleBannerPositions()) {
    const ui::Rect r = fit.ToWindow(layout.Place(ui::BannerPlacement(position)));
    painter.Solid(r, ui::Color{0.96f, 0.96f, 0.94f, 0.97f});
    // `r` is already in window pixels, so sizes given in layout units are scaled by `s` here.
    painter.Solid(ui::Rect{r.x, r.y, 60 * s, 22 * s}, amber);
    ui::TextStyle tag{14 * s, ui::Color{0.1f, 0.1f, 0.1f, 1}, ui::Align::Center, true, 0};
    painter.TextBox("Ad", ui::Rect{r.x, r.y, 60 * s, 22 * s}, tag);
    ui::TextStyle line{24 * s, ui::Color{0.15f, 0.2f, 0.3f, 1}, ui::Align::Center, true, 8 * s};
    painter.TextBox("Advertisement banner", r, line);
  }
  for (const SimulatedAds::OpenAd& ad : ads.OpenAds()) {
    // Built from the framebuffer size and not through `fit`, and filled at full alpha, so that no
    // strip of the game shows around the card.
    const ui::Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    painter.Solid(screen, ui::Color{0.05f, 0.07f, 0.10f, 1});
    const ui::Rect card = at({240, 110, 800, 500});
    painter.SpriteBox("panel", card, white, s);
    const char* kind = ad.kind == SimulatedAds::OpenAd::Kind::Rewarded ? "Rewarded advertisement"
                       : ad.kind == SimulatedAds::OpenAd::Kind::Splash ? "Sponsor"
                                                                       : "Advertisement";
    painter.TextBox(kind, at({240, 150, 800, 80}),
                    ui::TextStyle{54 * s, amber, ui::Align::Center, true, 8 * s});
    painter.TextBox("A simulated advertisement (" + ad.unit + ")", at({240, 250, 800, 60}),
                    ui::TextStyle{26 * s, soft, ui::Align::Center, false, 8 * s});
    if (ad.rewards)
      painter.TextBox("Watch to the end to earn your reward", at({240, 310, 800, 50}),
                      ui::TextStyle{26 * s, white, ui::Align::Center, false, 8 * s});
    // The minimum keeps the division defined when both times are equal. Opened at 10 and closing
    // at 15, the bar is 0.44 full at 12.2.
    const double total = std::max(ad.closesAt - ad.openedAt, 1e-6);
    const float done = static_cast<float>(std::clamp((now - ad.openedAt) / total, 0.0, 1.0));
    painter.SpriteBox("bar_back", at({340, 400, 600, 36}), white, s);
    painter.SpriteBox("bar_fill", at({344, 404, 592, 28}), white, s, done);
    // Rounded up, so 2.8 s left reads 3 and 0 appears only once the time is up.
    const int left = static_cast<int>(std::ceil(std::max(ad.closesAt - now, 0.0)));
    painter.TextBox("Closes in " + std::to_string(left) + " s", at({240, 460, 800, 60}),
                    ui::TextStyle{30 * s, white, ui::Align::Center, true, 8 * s});
  }
}

}  // namespace sw::window
