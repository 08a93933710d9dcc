#pragma once
// The mobile advertising SDK as the game uses it: initialisation, ad requests, interstitial,
// rewarded and banner advertisements, and the secondary network's splash advertisement.
// Events are delivered on the game thread, between frames.

#include <functional>
#include <memory>
#include <string>

namespace sw {

// An opaque ad request (no targeting).
class AdRequest {
 public:
  virtual ~AdRequest() = default;
};

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct InitStatus {
  bool ok = true;
  std::string description;
};

// Handlers an advertisement raises; each runs after its event.
struct AdEvents {
  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void()> onClosed;
  std::function<void(const std::string& message)> onFailedToShow;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  AdEvents events;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  AdEvents events;
  std::function<void(const std::string& type, double amount)> onUserEarnedReward;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  AdEvents events;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual bool Visible() const = 0;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void Initialize(std::function<void(const InitStatus&)> onComplete) = 0;
  // Initialises the adapter of the mediation partner network.
  virtual void InitializeMediationAdapter() = 0;
  virtual std::shared_ptr<AdRequest> BuildRequest() = 0;
  virtual std::shared_ptr<InterstitialAd> NewInterstitial(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> NewRewarded(const std::string& adUnitId) = 0;
  // A banner of the standard size at `position`.
  virtual std::shared_ptr<BannerView> NewBanner(const std::string& adUnitId,
                                                BannerPosition position) = 0;
  // The secondary advertising network's splash advertisement, default settings.
  virtual void ShowSplashAd(const std::string& appId) = 0;
};

}  // namespace sw
