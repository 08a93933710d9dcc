// Placeholder until the simulated network lands: initialisation never completes, nothing loads.
#include "engine/ads/SimulatedAds.h"

namespace sw {

SimulatedAds::SimulatedAds(Engine& engine) : mEngine(engine) {}
SimulatedAds::~SimulatedAds() = default;
bool SimulatedAds::Configure(const std::string&, const std::string&, std::string* error) {
  if (error) *error = "the simulated advertising network is not built yet";
  return false;
}
void SimulatedAds::Pump() {}
void SimulatedAds::Initialize(std::function<void(const InitStatus&)>) {}
void SimulatedAds::InitializeMediationAdapter() {}
std::shared_ptr<AdRequest> SimulatedAds::BuildRequest() { return std::make_shared<AdRequest>(); }
std::shared_ptr<InterstitialAd> SimulatedAds::NewInterstitial(const std::string&) { return nullptr; }
std::shared_ptr<RewardedAd> SimulatedAds::NewRewarded(const std::string&) { return nullptr; }
std::shared_ptr<BannerView> SimulatedAds::NewBanner(const std::string&, BannerPosition) {
  return nullptr;
}
void SimulatedAds::ShowSplashAd(const std::string&) {}

}  // namespace sw
