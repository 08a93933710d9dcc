/*
 * Drives the ad mediation component against a simulated ad network, moving time by hand and then
 * reading log lines and network counters. A test first sets outcomes such as a failing load, then
 * spawns the component and advances past the 0.5 s initialisation before it expects a request.
 * From there the path is request, load, show, close or failure, and a reload 3 s later; checks
 * just before and after a delay pin its length. The component's instance and completion event are
 * static, so tests with several cases reset between them. The last group talks to the network
 * directly.
 */
#include "app/GameRegistry.h"
#include "flow/GameplayRig.h"
#include "support/EngineFixture.h"

#include "app/Scenario.h"

#include "engine/ads/SimulatedAds.h"
#include "flow/SampleScene.h"
#include "host/Host.h"
#include "monetization/AdmobMediation.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace sw::test {
namespace {

class Monetization_AdmobMediation : public EngineFixture {
 protected:
  SimulatedAds& Network() { return engine().AdsNetwork(); }
  // The fatal assertion leaves just this helper, not the calling test, so after a rejected setting
  // the test is marked failed but still runs on with the old one.
  void Configure(const std::string& key, const std::string& value) {
    std::string error;
    ASSERT_TRUE(Network().Configure(key, value, &error)) << error;
  }
  AdmobMediation& SpawnMediation(bool rewarded = false) {
    SceneObject& o = Spawn("AdmobMediation");
    // The object stays inactive until the unit ids and the rewarded flag are filled in, so the
    // component's start-up sees them. Activating first would start it with empty fields.
    o.SetActive(false);
    AdmobMediation& ads = o.Add<AdmobMediation>();
    ads.AdmobLoadingID = "unit-loading";
    ads.admobInterstitialID = "unit-interstitial";
    ads.admobRewardedID = "unit-rewarded";
    ads.admobBannerID = "unit-banner";
    ads.moreFunURL = "https://example.org/more-games";
    ads.isRewardedUsed = rewarded;
    o.SetActive(true);
    return ads;
  }
  // Counts requests rather than successes: a unit whose load fails is listed too, which the retry
  // test relies on. The cast is there because Network() is not const; the list is only read.
  int CountUnit(const std::string& unit) const {
    const auto& units = const_cast<Monetization_AdmobMediation*>(this)->Network().LoadedUnits();
    return static_cast<int>(std::count(units.begin(), units.end(), unit));
  }
};

// The first request uses the loading unit and the next one the interstitial unit. By the clock:
// requested at about 0.5 s, still loading at 0.8 s, loaded by 1.8 s, shown, closed by 3.9 s and
// requested again by 6.9 s.
TEST_F(Monetization_AdmobMediation, InterstitialRequestsAlternateTheirAdUnits) {
  AdmobMediation& ads = SpawnMediation();
  EXPECT_EQ(AdmobMediation::Instance(), &ads);
  EXPECT_EQ(Network().Count().adapterCalls, 1);
  AdvanceSeconds(0.6);  // initialisation (0.5 s)
  EXPECT_TRUE(Logged("Kelo ads initialized"));
  EXPECT_TRUE(Logged("Request With Loading"));
  EXPECT_EQ(Network().LoadedUnits(), std::vector<std::string>{"unit-loading"});

  ads.ShowInterstitial();  // still loading: nothing happens, nothing is queued
  AdvanceSeconds(0.2);
  EXPECT_FALSE(Logged("HandleAdOpened event received"));
  AdvanceSeconds(1.0);
  EXPECT_TRUE(Logged("HandleAdLoaded event received"));

  ads.ShowInterstitial();
  AdvanceSeconds(0.1);
  EXPECT_TRUE(Logged("HandleAdOpened event received"));
  AdvanceSeconds(2.0);
  EXPECT_TRUE(Logged("HandleAdClosed event received"));
  // Closing does not request the next ad by itself; the request follows after a 3 s wait, which
  // the next step covers.
  EXPECT_FALSE(Logged("Request With Interstitial"));
  AdvanceSeconds(3.0);
  EXPECT_TRUE(Logged("Request With Interstitial"));
  EXPECT_EQ(CountUnit("unit-interstitial"), 1);
}

// One round is a load that fails plus a 3 s wait, so the first retry is in by 4.6 s and the second
// by 8.6 s. The last step is 4 s because it has to cover both parts of a round.
TEST_F(Monetization_AdmobMediation, FailuresRetryEveryThreeSeconds) {
  Configure("load", "fail");
  SpawnMediation(true);
  AdvanceSeconds(0.6 + 1.0);  // init, then the first loads fail
  EXPECT_EQ(CountUnit("unit-loading"), 1);
  EXPECT_EQ(CountUnit("unit-rewarded"), 1);
  AdvanceSeconds(3.0);
  // Retries included, the interstitial alternates its unit.
  EXPECT_EQ(CountUnit("unit-interstitial"), 1);
  EXPECT_EQ(CountUnit("unit-rewarded"), 2);
  AdvanceSeconds(4.0);
  // The interstitial's third request is back on the loading unit: loading, interstitial, loading.
  // The rewarded ad has a single unit, so its count simply goes 1, 2, 3.
  EXPECT_EQ(CountUnit("unit-loading"), 2);
  EXPECT_EQ(CountUnit("unit-rewarded"), 3);
}

// A failed show uses up the loaded ad, so availability drops at once and both kinds are requested
// again 3 s later. The interstitial unit's count of 1 is that reload, since the first request went
// to the loading unit.
TEST_F(Monetization_AdmobMediation, FailedToShowReloads) {
  Configure("show", "fail");
  AdmobMediation& ads = SpawnMediation(true);
  AdvanceSeconds(2.0);
  ASSERT_TRUE(ads.IsRewardedVideoAvailable());
  ads.ShowRewarded();
  ads.ShowInterstitial();
  StepFrames(1);
  EXPECT_TRUE(Logged(
      "Kelo HandleRewardedAdFailedToShow event received with message: The ad failed to show"));
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  AdvanceSeconds(3.1);
  EXPECT_EQ(CountUnit("unit-rewarded"), 2);
  EXPECT_EQ(CountUnit("unit-interstitial"), 1);
}

// The reward and the close are separate steps: the reward is logged while the ad runs, but
// listeners hear of it on the frame after the close. An ad closed early goes through the same
// close without a call.
TEST_F(Monetization_AdmobMediation, RewardIsReportedOnceAndOnlyAfterClose) {
  struct Row {
    const char* name;
    const char* show;
    int expectedCalls;
  } rows[] = {
      {"closed early", "close", 0},
      {"watched to the reward", "reward", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetGameStatics();
    EmptyScene();
    Configure("show", row.show);
    AdmobMediation& ads = SpawnMediation(true);
    int calls = 0;
    // The counter's address is the key its handler is registered under, and Remove takes the same
    // key to find it again.
    AdmobMediation::OnRewardedVideoCompletedEvent.Add(&calls, [&calls] { ++calls; });
    int removed = 0;
    AdmobMediation::OnRewardedVideoCompletedEvent.Add(&removed, [&removed] { ++removed; });
    AdvanceSeconds(2.0);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewarded();
    // Removed while the ad is still open, so the count of 0 below shows that a listener which
    // leaves during an ad is not called when it closes.
    AdmobMediation::OnRewardedVideoCompletedEvent.Remove(&removed);
    AdvanceSeconds(1.9);
    EXPECT_EQ(calls, 0);  // nothing before the close
    // Step frame by frame to the close: the event comes on the frame after it.
    for (int i = 0; i < 30 && !ads.isAdClosed && calls == 0; ++i) StepFrames(1);
    EXPECT_EQ(Logged("Kelo HandleRewardedAdRewarded event received for 10 coins"),
              row.expectedCalls == 1);
    StepFrames(1);
    EXPECT_EQ(calls, row.expectedCalls);
    // Five more seconds would bring out a second report. The cleared isAdClosed below shows that
    // the close has been dealt with and cannot trigger another.
    AdvanceSeconds(5);
    EXPECT_EQ(calls, row.expectedCalls);
    EXPECT_EQ(removed, 0);
    EXPECT_FALSE(ads.isAdClosed);
  }
}

// Three seconds are enough for initialisation and a load, so the zero count means the rewarded
// unit was skipped, not late. Showing without a loaded ad must not reach the network either.
TEST_F(Monetization_AdmobMediation, RewardedDisabledIsNeverRequested) {
  AdmobMediation& ads = SpawnMediation(false);
  AdvanceSeconds(3);
  EXPECT_EQ(CountUnit("unit-rewarded"), 0);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  ads.ShowRewarded();
  EXPECT_EQ(Network().Count().shows, 0);
}

// The banner is asked for at time zero, before the 0.5 s initialisation ends. The request is
// dropped rather than kept for later: two seconds on there is still no banner.
TEST_F(Monetization_AdmobMediation, BannerBeforeInitialisationIsRefused) {
  AdmobMediation& ads = SpawnMediation();
  ads.ShowBanner();
  EXPECT_TRUE(Logged("Kelo Mobile ads initialization failed"));
  AdvanceSeconds(2);
  EXPECT_EQ(Network().VisibleBanners(), 0);
}

TEST_F(Monetization_AdmobMediation, OnlyOneBannerIsEverOnScreen) {
  AdmobMediation& ads = SpawnMediation();
  AdvanceSeconds(0.6);
  ads.ShowBanner();
  ads.ShowBanner();
  AdvanceSeconds(1.1);
  EXPECT_EQ(Network().VisibleBanners(), 1);
  // The live count catches a banner that was replaced but merely hidden, which the visible count
  // would miss. After HideBanner it falls to 0, so hiding gives the banner up instead of keeping
  // it for reuse.
  EXPECT_EQ(Network().LiveBanners(), 1);
  ads.HideBanner();
  EXPECT_EQ(Network().VisibleBanners(), 0);
  EXPECT_EQ(Network().LiveBanners(), 0);
}

// Covers an initialisation that reports failure and one that does not succeed within the wait.
// Both leave initSuccess false, and direct requests are then refused with a log line and no load.
TEST_F(Monetization_AdmobMediation, FailedOrMissingInitialisationKeepsEverythingOff) {
  for (const char* mode : {"fail", "never"}) {
    SCOPED_TRACE(mode);
    ResetGameStatics();
    EmptyScene();
    Configure("init", mode);
    AdmobMediation& ads = SpawnMediation(true);
    AdvanceSeconds(5);
    EXPECT_FALSE(ads.initSuccess);
    EXPECT_FALSE(Logged("Kelo ads initialized"));
    ads.RequestRewarded();
    // The rewarded and interstitial refusals differ only in capital letters, so the exact spelling
    // tells which request was turned down.
    EXPECT_TRUE(Logged("Kelo Mobile ads Initialization Failed"));
    ads.RequestInterstitial();
    EXPECT_TRUE(Logged("Kelo Mobile ads initialization failed"));
    EXPECT_EQ(Network().Count().loads, 0);
    AdvanceSeconds(5);
    EXPECT_EQ(Network().Count().loads, 0);  // no retry is scheduled
  }
}

// The first component outlives the scene change and keeps the instance slot. A second one in the
// new scene is gone after a frame, and the unchanged counters show that it neither initialised the
// network nor requested an ad before going.
TEST_F(Monetization_AdmobMediation, SecondMediationRemovesItself) {
  AdmobMediation& first = SpawnMediation();
  AdvanceSeconds(2);
  const int loads = Network().Count().loads;
  engine().NewEmptyScene("Later");
  // Held through a Ref because the object is expected to be destroyed; the Ref then tests false,
  // where a plain reference would be left dangling.
  Ref<SceneObject> second(Spawn("AdmobMediation"));
  second->Add<AdmobMediation>();
  StepFrames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(AdmobMediation::Instance(), &first);
  EXPECT_EQ(Network().Count().initializeCalls, 1);
  EXPECT_EQ(Network().Count().loads, loads);
}

// With the slot emptied by hand, Instance() has to find the component in the scene. It must also
// make it persistent, or the object would be gone after the change to the new scene.
TEST_F(Monetization_AdmobMediation, InstanceFindsAndKeepsAnUncreatedMediation) {
  SceneObject& o = Spawn("Ads");
  o.Add<AdmobMediation>();
  AdmobMediation::_instance = nullptr;  // as if the slot was never filled
  ASSERT_NE(AdmobMediation::Instance(), nullptr);
  engine().NewEmptyScene("Later");
  EXPECT_NE(engine().Find("/Ads"), nullptr);
}

// The ad runs on while game time stands still, so it closes during the pause, but the 3 s reload
// wait counts game time. Ten paused seconds add nothing to it; after resuming, 2.9 s is too short
// and 3.1 s is enough.
TEST_F(Monetization_AdmobMediation, ReloadAfterAPausedShowWaitsForGameTime) {
  AdmobMediation& ads = SpawnMediation();
  AdvanceSeconds(2);
  host().SetTimeScale(0);
  ads.ShowInterstitial();
  AdvanceSeconds(2.5);
  EXPECT_TRUE(Logged("HandleAdClosed event received"));
  AdvanceSeconds(10);
  EXPECT_FALSE(Logged("Request With Interstitial"));
  host().SetTimeScale(1);
  AdvanceSeconds(2.9);
  EXPECT_FALSE(Logged("Request With Interstitial"));
  AdvanceSeconds(0.2);
  EXPECT_TRUE(Logged("Request With Interstitial"));
}

// The rating link is matched by its path and application id alone, so its prefix may change. The
// other link must be opened exactly as configured.
TEST_F(Monetization_AdmobMediation, StoreLinks) {
  AdmobMediation& ads = SpawnMediation();
  ads.RateUs();
  ads.MoreFun();
  ASSERT_EQ(engine().OpenedUrls().size(), 2u);
  const std::string& listing = engine().OpenedUrls()[0];
  EXPECT_NE(listing.find("/store/apps/details?id=org.sitework.game"), std::string::npos);
  EXPECT_EQ(engine().OpenedUrls()[1], "https://example.org/more-games");
}

// The panel follows the mediation from nothing loaded, through availability, to a finished ad.
// Once the reward arrives, the running total takes the place of the availability text.
TEST_F(Monetization_AdmobMediation, SamplePanelShowsRewards) {
  Configure("show", "reward");
  SpawnMediation(true);
  SceneObject& panel = Spawn("Sample");
  SampleScene& sample = panel.Add<SampleScene>();
  sample.rewardText = &Spawn("Label", &panel).Add<Text>();
  sample.CheckReward();
  EXPECT_EQ(sample.rewardText->text, "Reward Not Available");
  AdvanceSeconds(2);
  sample.CheckReward();
  EXPECT_EQ(sample.rewardText->text, "Reward Available");
  sample.ShowReward();
  AdvanceSeconds(2.5);
  EXPECT_EQ(sample.reward, 1);
  EXPECT_EQ(sample.rewardText->text, "1");
}

// Pausing opens the panel whether or not an ad is ready. The early request is not queued either:
// after loading, the second pause brings the show count to 1, not 2.
TEST_F(Monetization_AdmobMediation, PauseShowsAnInterstitialOnlyOnceOneHasLoaded) {
  SpawnMediation();
  GameplayRig rig = BuildGameplay(engine(), 3);
  StepFrames(1);
  rig.gm->btn_pause();  // the first request is still loading
  EXPECT_TRUE(rig.pnPause->ActiveSelf());
  EXPECT_EQ(Network().Count().shows, 0);
  rig.gm->btn_resume();
  AdvanceSeconds(2);
  rig.gm->btn_pause();
  EXPECT_EQ(Network().Count().shows, 1);
  EXPECT_TRUE(Network().AdOpen());
}

// Building the gameplay shows the first ad at once, while game over waits 2 s: none at 1.9 s, one
// at 2.1 s. The 8 s gap leaves room for the close, the 3 s wait and the next load.
TEST_F(Monetization_AdmobMediation, GameplayCallPointsAskForInterstitials) {
  SpawnMediation();
  AdvanceSeconds(2);
  GameplayRig rig = BuildGameplay(engine(), 3);  // created: asks at once
  EXPECT_EQ(Network().Count().shows, 1);
  AdvanceSeconds(8);  // closed, and a new one loaded 3 s later
  rig.gm->GameOver();
  AdvanceSeconds(1.9);
  EXPECT_EQ(Network().Count().shows, 1);
  AdvanceSeconds(0.2);
  EXPECT_EQ(Network().Count().shows, 2);
}

// An unknown position name makes the whole scene load fail, with an error naming the field and the
// bad value, instead of falling back to a default.
TEST_F(Monetization_AdmobMediation, BannerPositionIsAuthoredByName) {
  LoadJson(R"({ "name": "Ads", "objects": [ { "name": "Ads", "components": [
      { "type": "AdmobMediation", "bannerPosition": "TopLeft" } ] } ] })");
  EXPECT_EQ(Find("/Ads").Get<AdmobMediation>()->bannerPosition, BannerPosition::TopLeft);
  std::string error;
  EXPECT_FALSE(engine().LoadSceneFromJson(
      R"({ "name": "Ads", "objects": [ { "name": "Ads", "components": [
          { "type": "AdmobMediation", "bannerPosition": "Middle" } ] } ] })",
      &error));
  EXPECT_NE(error.find("bannerPosition \"Middle\" is none of"), std::string::npos) << error;
}

class Monetization_SimulatedAds : public EngineFixture {};

TEST_F(Monetization_SimulatedAds, ScenarioCommandConfiguresTheNetwork) {
  struct Row {
    const char* name;
    const char* line;
    int exitCode;
  } rows[] = {
      {"a known setting", "ads show reward", 0},
      {"an unknown setting stops the run", "ads colour red", 2},
      {"a missing value stops the run", "ads init", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto file = DataDir() / "ads.scn";
    // The temporary stream closes at the end of this statement, so the line is on disk before the
    // scenario is read. Opening it again for the next row empties the file first.
    std::ofstream(file) << row.line << "\n";
    std::ostringstream out, err;
    ScenarioOptions options;
    options.contentDir = SW_CONTENT_DIR;
    options.out = &out;
    options.err = &err;
    EXPECT_EQ(RunScenario(file, options), row.exitCode) << err.str();
  }
}

// The error text is filled exactly when a setting is refused. A number must use up the whole
// value, so "2s" fails although it starts with a digit.
TEST_F(Monetization_SimulatedAds, ConfigureRejectsUnknownSettings) {
  struct Row {
    const char* name;
    const char* key;
    const char* value;
    bool ok;
  } rows[] = {
      {"init outcome", "init", "never", true},       {"delay", "load-delay", "0.25", true},
      {"unknown key", "colour", "red", false},       {"unknown outcome", "show", "maybe", false},
      {"negative delay", "init-delay", "-1", false}, {"not a number", "show-duration", "2s", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    EXPECT_EQ(engine().AdsNetwork().Configure(row.key, row.value, &error), row.ok);
    EXPECT_EQ(error.empty(), row.ok);
  }
  // The 0.25 from the second row is still in place after four refused settings, so those left it
  // alone.
  EXPECT_DOUBLE_EQ(engine().AdsNetwork().Config().loadDelay, 0.25);
}

TEST_F(Monetization_SimulatedAds, SplashNeedsAnApplicationId) {
  engine().AdsNetwork().ShowSplashAd("");
  EXPECT_EQ(engine().AdsNetwork().Count().splashShows, 0);
  engine().AdsNetwork().ShowSplashAd("app-1");
  EXPECT_EQ(engine().AdsNetwork().Count().splashShows, 1);
}

}  // namespace
}  // namespace sw::test
