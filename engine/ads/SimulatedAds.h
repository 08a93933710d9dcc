#pragma once
// The simulated advertising network behind AdsSdk, configured per run by `ads KEY VALUE`.
// Its delays run on unscaled time; events reach the game between frames (Pump).

#include "host/AdsSdk.h"

#include <string>

namespace sw {

class Engine;

class SimulatedAds final : public AdsSdk {
 public:
  explicit SimulatedAds(Engine& engine);
  ~SimulatedAds() override;

  // Applies one scenario setting ("init", "ok"); false with a message when the key or value is
  // unknown.
  bool Configure(const std::string& key, const std::string& value, std::string* error);
  // Delivers the events that are due by the engine's unscaled time.
  void Pump();

  void Initialize(std::function<void(const InitStatus&)> onComplete) override;
  void InitializeMediationAdapter() override;
  std::shared_ptr<AdRequest> BuildRequest() override;
  std::shared_ptr<InterstitialAd> NewInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<RewardedAd> NewRewarded(const std::string& adUnitId) override;
  std::shared_ptr<BannerView> NewBanner(const std::string& adUnitId,
                                        BannerPosition position) override;
  void ShowSplashAd(const std::string& appId) override;

 private:
  Engine& mEngine;
};

}  // namespace sw
