// What the window learns from the simulated network to draw advertisements.
#include "app/window/AdOverlay.h"
#include "app/window/ui/Reserved.h"
#include "engine/ads/SimulatedAds.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

using Window_Ads = EngineFixture;
using Kind = SimulatedAds::OpenAd::Kind;

// Steps simulated time to either side of the two-second show: still open after 1.5 s, gone after
// 1.5 + 0.6 = 2.1 s.
TEST_F(Window_Ads, AnOpenAdvertisementIsOnScreenForItsShowDurationOnly) {
  EmptyScene();
  SimulatedAds& ads = engine().AdsNetwork();
  std::string error;
  ASSERT_TRUE(ads.Configure("show", "reward", &error)) << error;
  auto rewarded = ads.NewRewarded("unit-r");
  rewarded->Load(*ads.BuildRequest());
  AdvanceSeconds(1.1);
  ASSERT_TRUE(rewarded->IsLoaded());
  rewarded->Show();
  ASSERT_EQ(ads.OpenAds().size(), 1u);
  // Takes a copy, so the checks below read the state from just after Show; the size check above
  // makes the index valid.
  const SimulatedAds::OpenAd ad = ads.OpenAds()[0];
  EXPECT_EQ(ad.kind, Kind::Rewarded);
  EXPECT_EQ(ad.unit, "unit-r");
  EXPECT_TRUE(ad.rewards);
  EXPECT_NEAR(ad.closesAt - ad.openedAt, 2.0, 1e-9);
  AdvanceSeconds(1.5);
  EXPECT_EQ(ads.OpenAds().size(), 1u);
  AdvanceSeconds(0.6);
  EXPECT_TRUE(ads.OpenAds().empty());
  EXPECT_FALSE(ads.AdOpen());
}

// A splash is listed in OpenAds like other advertisements, yet AdOpen stays false, so code that
// asks AdOpen does not see it.
TEST_F(Window_Ads, TheSplashAdvertisementShowsWithoutOpeningTheGamesAdvertisement) {
  EmptyScene();
  SimulatedAds& ads = engine().AdsNetwork();
  ads.ShowSplashAd("app");
  ASSERT_EQ(ads.OpenAds().size(), 1u);
  EXPECT_EQ(ads.OpenAds()[0].kind, Kind::Splash);
  EXPECT_FALSE(ads.AdOpen());
  AdvanceSeconds(2.1);
  EXPECT_TRUE(ads.OpenAds().empty());
}

TEST_F(Window_Ads, BannersShowAtTheirPositionOnceLoaded) {
  EmptyScene();
  SimulatedAds& ads = engine().AdsNetwork();
  auto banner = ads.NewBanner("unit-b", BannerPosition::Top);
  banner->Load(*ads.BuildRequest());
  // Show comes before the load has finished and is not repeated; the request is remembered and the
  // banner appears once loaded.
  banner->Show();
  EXPECT_TRUE(ads.VisibleBannerPositions().empty());  // nothing to show before it loaded
  AdvanceSeconds(1.1);
  ASSERT_EQ(ads.VisibleBannerPositions().size(), 1u);
  EXPECT_EQ(ads.VisibleBannerPositions()[0], BannerPosition::Top);
  banner->Hide();
  EXPECT_TRUE(ads.VisibleBannerPositions().empty());

  // The positions fit a 640 x 80 banner on the 1280 x 720 reference screen: centred x is (1280 -
  // 640) / 2 = 320, bottom y is 720 - 80 = 640, and centred y is (720 - 80) / 2 = 320.
  struct Row {
    BannerPosition position;
    float x, y;
  } rows[] = {{BannerPosition::Top, 320, 0},
              {BannerPosition::Bottom, 320, 640},
              {BannerPosition::TopLeft, 0, 0},
              {BannerPosition::BottomRight, 640, 640},
              {BannerPosition::Center, 320, 320}};
  for (const Row& row : rows) {
    const ui::Rect r = ui::BannerPlacement(row.position).authored;
    EXPECT_FLOAT_EQ(r.x, row.x);
    EXPECT_FLOAT_EQ(r.y, row.y);
  }
}

}  // namespace
}  // namespace sw::test
