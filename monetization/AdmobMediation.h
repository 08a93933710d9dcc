#pragma once
// The one object through which the game uses advertising. It initialises the SDK, keeps one
// interstitial and (when enabled) one rewarded advertisement loaded, reloads them 3 s of game
// time after every use or failure, shows banners on request, reports earned rewards from its
// per-frame step and opens the store links. It never decides by itself when an advertisement is
// shown: the call points of the game do.
//
// The first instance created keeps itself across scene loads; any later one destroys its own
// object. Tests that build several engines reset `_instance` and clear
// `OnRewardedVideoCompletedEvent` between cases.

#include "host/AdsSdk.h"
#include "host/Script.h"
#include "monetization/CompleteRewarded.h"

#include <memory>
#include <string>

namespace sw {

class AdmobMediation : public Script {
 public:
  std::string moreFunURL;
  BannerPosition bannerPosition = BannerPosition::Bottom;
  std::string admobBannerID;
  std::string admobInterstitialID;
  bool isRewardedUsed = false;
  std::string admobRewardedID;
  std::string AdmobLoadingID;
  std::string GPSplashAppID;
  std::shared_ptr<InterstitialAd> interstitialAd;
  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<RewardedAd> rewardedAd;
  bool initSuccess = false;
  std::shared_ptr<AdRequest> adRequestRV;
  std::shared_ptr<AdRequest> adRequestINT;
  std::shared_ptr<AdRequest> adRequestBAN;
  static Ref<AdmobMediation>& _instance;
  // Told once per rewarded advertisement that closed with its reward earned, from OnFrame.
  static CompleteRewardedList& OnRewardedVideoCompletedEvent;
  int index = 0;
  bool isAdClosed = false;
  bool isRewarded = false;

  // The shared instance: the slot's object, or the first one found in the loaded scenes (which
  // is then kept across scene loads). Null when the program has none.
  static AdmobMediation* Instance();

  // Shows the current interstitial when it exists and has loaded; otherwise does nothing.
  void ShowInterstitial();
  // Builds, loads and shows a banner at `bannerPosition` once the SDK is ready. The banner shown
  // before is destroyed first, so only one is ever on screen.
  void ShowBanner();
  // Hides and destroys the current banner, if any.
  void HideBanner();
  // Shows the rewarded advertisement when enabled and loaded; otherwise does nothing.
  void ShowRewarded();
  // True exactly when ShowRewarded() would show one now.
  bool IsRewardedVideoAvailable() const;
  // Requests the next interstitial, alternating between the two ad units.
  void RequestInterstitial();
  // Requests a rewarded advertisement when enabled.
  void RequestRewarded();
  // Opens this application's store listing.
  void RateUs();
  // Opens the page of further games.
  void MoreFun();
  // Asks the secondary network to show its splash advertisement.
  void ShowSplashAd();

  void Reflect(Reflector& r) override;

  void OnCreate() override;
  void OnFrame() override;

 private:
  void HandleInitializationComplete(const InitStatus& status);
};

// Text of a banner position as authored ("Bottom", "TopLeft", ...).
const char* BannerPositionName(BannerPosition position);

}  // namespace sw
