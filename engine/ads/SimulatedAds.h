#pragma once
// The simulated advertising network behind AdsSdk, configured per run by `ads KEY VALUE`:
//
//   init ok|fail|never        initialisation outcome (default ok)
//   init-delay SECONDS        (default 0.5)
//   load ok|fail              outcome of every later load (default ok)
//   load-delay SECONDS        (default 1)
//   show close|reward|fail    what a shown advertisement does (default close)
//   show-duration SECONDS     how long it stays open (default 2)
//
// Its delays run on the engine's unscaled time: the network lives outside the game. Events are
// queued and delivered by Pump() between frames, each inside the engine's callback guard, in the
// order they fell due.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/AdsSdk.h"

namespace sw {

class Engine;

class SimulatedAds final : public AdsSdk {
 public:
  enum class InitMode { Ok, Fail, Never };
  enum class LoadMode { Ok, Fail };
  enum class ShowMode { Close, Reward, Fail };

  struct Settings {
    InitMode init = InitMode::Ok;
    double initDelay = 0.5;
    LoadMode load = LoadMode::Ok;
    double loadDelay = 1.0;
    ShowMode show = ShowMode::Close;
    double showDuration = 2.0;
  };

  explicit SimulatedAds(Engine& engine);
  ~SimulatedAds() override;

  // Applies one scenario setting ("init", "ok"); false with a message when the key or value is
  // unknown.
  bool Configure(const std::string& key, const std::string& value, std::string* error);
  const Settings& Config() const { return mSettings; }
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

  // Observation for tests and the scenario printer.
  struct Counters {
    int initializeCalls = 0;
    int adapterCalls = 0;
    int loads = 0;
    int shows = 0;
    int splashShows = 0;
  };
  const Counters& Count() const { return mCounters; }
  // Banner views built and not destroyed that are on screen now.
  int VisibleBanners() const;
  // Banner views built and not yet destroyed.
  int LiveBanners() const;
  // An advertisement is open and covers the game.
  bool AdOpen() const { return mOpenAds > 0; }
  // An advertisement on screen now, for the window to draw.
  struct OpenAd {
    enum class Kind { Interstitial, Rewarded, Splash };
    Kind kind = Kind::Interstitial;
    std::string unit;
    double openedAt = 0;  // unscaled seconds
    double closesAt = 0;
    bool rewards = false;  // a rewarded advertisement watched to the end pays out
  };
  const std::vector<OpenAd>& OpenAds() const { return mOpen; }
  // Positions of the banners on screen now.
  std::vector<BannerPosition> VisibleBannerPositions() const;
  // Ad unit ids in the order they were loaded.
  const std::vector<std::string>& LoadedUnits() const { return mLoadedUnits; }

  // Network side, used by the simulated advertisements.
  // Queues `event` at `delay` seconds of unscaled time from now.
  void Schedule(double delay, std::function<void()> event);
  void NoteLoad(const std::string& adUnitId);
  void NoteShow() { ++mCounters.shows; }
  // An advertisement opened for `duration` seconds; returns its ticket for NoteClosed.
  uint64_t NoteOpened(OpenAd::Kind kind, const std::string& unit, double duration, bool rewards);
  void NoteClosed(uint64_t ticket);

 private:
  struct Pending {
    double due;
    uint64_t order;
    std::function<void()> event;
  };

  Engine& mEngine;
  Settings mSettings;
  Counters mCounters;
  std::vector<Pending> mQueue;
  uint64_t mNextOrder = 0;
  bool mInitialized = false;
  int mOpenAds = 0;
  std::vector<OpenAd> mOpen;
  std::vector<uint64_t> mOpenTickets;  // parallel to mOpen
  uint64_t mNextTicket = 1;
  std::vector<std::string> mLoadedUnits;
  // Banner views stay on screen until destroyed, as a real network's do, whoever still refers
  // to them.
  std::vector<std::shared_ptr<BannerView>> mBanners;
};

}  // namespace sw
