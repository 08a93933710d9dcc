/*
 * Runs the advertising life cycle on one surviving instance. OnCreate claims the shared slot and
 * starts the SDK; its success callback sets initSuccess, which the interstitial, rewarded and
 * banner requests all check, and makes the first requests. From then on the advertisements' own
 * events schedule their replacements. Reward and close events only set flags, and OnFrame turns
 * the pair into one completion event for the subscribers.
 */
#include "monetization/AdmobMediation.h"

#include "host/Host.h"
#include "host/SceneObject.h"
#include "monetization/MonetizationRunState.h"

#include <array>
#include <charconv>
#include <utility>

namespace sw {
namespace {

// Host of this application's store listing.
constexpr const char* kStoreListing = "https://apps.sitework.org/store/apps/details?id=";

// Read in both directions, from value to name and from name to value. A position missing here
// would be written as "Bottom" and refused when read by name.
constexpr std::array<std::pair<BannerPosition, const char*>, 7> kBannerPositions{{
    {BannerPosition::Top, "Top"},
    {BannerPosition::Bottom, "Bottom"},
    {BannerPosition::TopLeft, "TopLeft"},
    {BannerPosition::TopRight, "TopRight"},
    {BannerPosition::BottomLeft, "BottomLeft"},
    {BannerPosition::BottomRight, "BottomRight"},
    {BannerPosition::Center, "Center"},
}};

// A double in its shortest round-trip decimal form ("10", "0.5").
std::string DefaultDecimal(double value) {
  // The shortest form of a double takes at most 24 characters, so 64 always hold it and the error
  // code is not consulted.
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

// Both statics are references into the run state, so a change made through either name is seen
// through the other.
Ref<AdmobMediation>& AdmobMediation::_instance = RunState<MonetizationRunState>::Get().mediation;
CompleteRewardedList& AdmobMediation::OnRewardedVideoCompletedEvent =
    RunState<MonetizationRunState>::Get().onRewardedVideoCompleted;

const char* BannerPositionName(BannerPosition position) {
  for (const auto& [p, name] : kBannerPositions)
    if (p == position) return name;
  return "Bottom";
}

void AdmobMediation::Reflect(Reflector& r) {
  r.Field("moreFunURL", moreFunURL);
  // Authored by name; only a reader that sets fields can bring an unknown one.
  std::string position = BannerPositionName(bannerPosition);
  r.Field("bannerPosition", position);
  // When the reflector only writes, `position` still names the current value and the search
  // assigns that value back. When it reads "TopLeft", the matching row supplies
  // BannerPosition::TopLeft.
  bool known = false;
  for (const auto& [p, name] : kBannerPositions)
    if (position == name) {
      bannerPosition = p;
      known = true;
    }
  if (!known)
    throw ContentError(
        "bannerPosition \"" + position +
        "\" is none of Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center");
  r.Field("admobBannerID", admobBannerID);
  r.Field("admobInterstitialID", admobInterstitialID);
  r.Field("isRewardedUsed", isRewardedUsed);
  r.Field("admobRewardedID", admobRewardedID);
  r.Field("AdmobLoadingID", AdmobLoadingID);
  r.Field("GPSplashAppID", GPSplashAppID);
  r.Field("initSuccess", initSuccess);
  r.Field("index", index);
  r.Field("isAdClosed", isAdClosed);
  r.Field("isRewarded", isRewarded);
  r.Op("ShowInterstitial", [this] { ShowInterstitial(); });
  r.Op("ShowBanner", [this] { ShowBanner(); });
  r.Op("HideBanner", [this] { HideBanner(); });
  r.Op("ShowRewarded", [this] { ShowRewarded(); });
  r.Op("RequestInterstitial", [this] { RequestInterstitial(); });
  r.Op("RequestRewarded", [this] { RequestRewarded(); });
  r.Op("RateUs", [this] { RateUs(); });
  r.Op("MoreFun", [this] { MoreFun(); });
  r.Op("ShowSplashAd", [this] { ShowSplashAd(); });
}

AdmobMediation* AdmobMediation::Instance() {
  if (!_instance) {
    // A caller may get here before OnCreate has run. The object found is put in the slot now, and
    // its OnCreate later recognises itself there and goes on to initialise the SDK.
    if (auto* found = host().FindFirst<AdmobMediation>()) {
      _instance = found;
      host().KeepAcrossScenes(found->Owner());
    }
  }
  return _instance.Get();
}

void AdmobMediation::OnCreate() {
  if (!_instance) {
    _instance = this;
    host().KeepAcrossScenes(Owner());
  } else if (_instance.Get() != this) {
    host().Destroy(Owner());
    // Leaving here keeps a duplicate from initialising the SDK a second time.
    return;
  }
  // The callback can arrive after this object is gone; the Ref then tests false and the result is
  // dropped.
  Ref<AdmobMediation> self(this);
  host().Ads().Initialize([self](const InitStatus& status) {
    if (self) self->HandleInitializationComplete(status);
  });
  host().Ads().InitializeMediationAdapter();
}

void AdmobMediation::HandleInitializationComplete(const InitStatus& status) {
  // A failed initialisation is not the end of one: the SDK stays unusable for this run.
  if (!status.ok) return;
  Log("Kelo ads initialized");
  // Must come before the requests, which return at once while this is false.
  initSuccess = true;
  if (isRewardedUsed) RequestRewarded();
  RequestInterstitial();
}

void AdmobMediation::OnFrame() {
  // Nothing is reported until the advertisement has closed, even if the reward was earned earlier.
  if (!isAdClosed) return;
  if (isRewarded) {
    // Cleared before the callbacks run, so one earned reward is raised once.
    isRewarded = false;
    OnRewardedVideoCompletedEvent.Raise();
  }
  isAdClosed = false;
}

void AdmobMediation::RequestInterstitial() {
  if (!initSuccess) {
    Log("Kelo Mobile ads initialization failed");
    return;
  }
  // The units take turns: index 0 requests AdmobLoadingID and sets 1, the next request uses
  // admobInterstitialID and sets 0. The switch happens even when the SDK returns no advertisement.
  if (index == 0) {
    interstitialAd = host().Ads().NewInterstitial(AdmobLoadingID);
    index = 1;
    Log("Request With Loading");
  } else {
    interstitialAd = host().Ads().NewInterstitial(admobInterstitialID);
    index = 0;
    Log("Request With Interstitial");
  }
  if (!interstitialAd) return;

  Ref<AdmobMediation> self(this);
  // The handlers are stored inside the advertisement itself; a shared pointer captured there would
  // form a cycle and keep it alive.
  std::weak_ptr<InterstitialAd> weak = interstitialAd;
  // Destroys the advertisement that raised the event and asks for a new one 3 s later.
  auto retire = [self, weak] {
    if (auto ad = weak.lock()) ad->Destroy();
    if (self)
      self->Invoke("RequestInterstitial", 3, [s = self] {
        if (s) s->RequestInterstitial();
      });
  };
  // Handlers are attached before Load, so an event raised during loading finds them in place.
  AdEvents& events = interstitialAd->events;
  events.onLoaded = [] { Log("HandleAdLoaded event received"); };
  events.onFailedToLoad = [retire](const std::string&) { retire(); };
  events.onOpening = [] { Log("HandleAdOpened event received"); };
  events.onClosed = [retire] {
    Log("HandleAdClosed event received");
    retire();
  };
  events.onFailedToShow = [retire](const std::string&) { retire(); };

  adRequestINT = host().Ads().BuildRequest();
  interstitialAd->Load(*adRequestINT);
}

void AdmobMediation::RequestRewarded() {
  if (!initSuccess) {
    Log("Kelo Mobile ads Initialization Failed");
    return;
  }
  if (!isRewardedUsed) return;
  rewardedAd = host().Ads().NewRewarded(admobRewardedID);
  if (!rewardedAd) return;

  Ref<AdmobMediation> self(this);
  // Unlike the interstitial's handler, this one does not destroy the old advertisement; the next
  // request replaces the pointer to it.
  auto retry = [self] {
    if (self)
      self->Invoke("RequestRewarded", 3, [s = self] {
        if (s) s->RequestRewarded();
      });
  };
  AdEvents& events = rewardedAd->events;
  events.onLoaded = [] { Log("Kelo HandleRewardedAdLoaded event received"); };
  events.onFailedToLoad = [retry](const std::string&) { retry(); };
  events.onOpening = [] { Log("Kelo HandleRewardedAdOpening event received"); };
  events.onFailedToShow = [retry](const std::string& message) {
    Log("Kelo HandleRewardedAdFailedToShow event received with message: " + message);
    retry();
  };
  rewardedAd->onUserEarnedReward = [self](const std::string& type, double amount) {
    Log("Kelo HandleRewardedAdRewarded event received for " + DefaultDecimal(amount) + " " + type);
    // Only noted here; subscribers hear of it from OnFrame once the close has been flagged too.
    if (self) self->isRewarded = true;
  };
  events.onClosed = [self, retry] {
    Log("Kelo HandleRewardedAdClosed event received");
    retry();
    // A close without a reward sets this flag alone, and OnFrame then clears it without raising
    // the event.
    if (self) self->isAdClosed = true;
  };

  adRequestRV = host().Ads().BuildRequest();
  rewardedAd->Load(*adRequestRV);
  Log("Kelo calling to request new ad after 3 seconds");
}

void AdmobMediation::ShowInterstitial() {
  if (interstitialAd && interstitialAd->IsLoaded()) interstitialAd->Show();
}

void AdmobMediation::ShowBanner() {
  if (!initSuccess) {
    Log("Kelo Mobile ads initialization failed");
    return;
  }
  // The view built before would otherwise stay on screen with nothing left to hide it.
  if (bannerView) bannerView->Destroy();
  bannerView = host().Ads().NewBanner(admobBannerID, bannerPosition);
  if (!bannerView) return;
  adRequestBAN = host().Ads().BuildRequest();
  bannerView->Load(*adRequestBAN);
  bannerView->Show();
}

void AdmobMediation::HideBanner() {
  if (!bannerView) return;
  bannerView->Hide();
  bannerView->Destroy();
  // Dropping the pointer makes a second HideBanner do nothing and keeps ShowBanner from destroying
  // this view again.
  bannerView.reset();
}

void AdmobMediation::ShowRewarded() {
  if (IsRewardedVideoAvailable()) rewardedAd->Show();
}

bool AdmobMediation::IsRewardedVideoAvailable() const {
  // The pointer is tested before IsLoaded, since no rewarded advertisement exists until the first
  // request succeeds in creating one.
  return isRewardedUsed && rewardedAd && rewardedAd->IsLoaded();
}

void AdmobMediation::RateUs() { host().OpenUrl(kStoreListing + host().PackageId()); }

void AdmobMediation::MoreFun() { host().OpenUrl(moreFunURL); }

void AdmobMediation::ShowSplashAd() { host().Ads().ShowSplashAd(GPSplashAppID); }

}  // namespace sw
