/*
 * Simulates an advertising network whose loads, shows and failures follow the configured settings
 * and the engine's unscaled clock. A call on an advertisement changes its state and queues a
 * callback with Schedule; Pump later delivers whatever has fallen due through the engine's guard.
 * Interstitials and rewarded advertisements share one state machine, while banners keep plain
 * flags. Advertisements hold a bare reference to the network, so it must outlive their use.
 */
#include "engine/ads/SimulatedAds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"

namespace sw {
namespace {

class SimulatedRequest final : public AdRequest {};

// Load and show cycle shared by interstitials and rewarded advertisements. Every event is
// delivered through the network's queue, never from inside the call that caused it.
class AdCycle {
 public:
  enum class State { Idle, Loading, Loaded, Showing, Destroyed };

  AdCycle(SimulatedAds& network, std::string unit, SimulatedAds::OpenAd::Kind kind)
      : mNetwork(network), mUnit(std::move(unit)), mKind(kind) {}

  // `self` keeps the advertisement object alive while its events are queued.
  void Load(std::shared_ptr<void> self, AdEvents& events) {
    // A destroyed advertisement stays dead, and one on screen cannot be reloaded until it closes.
    // A load from Loading or Loaded starts over, so IsLoaded is false until the new result
    // arrives.
    if (mState == State::Destroyed || mState == State::Showing) return;
    mState = State::Loading;
    mNetwork.NoteLoad(mUnit);
    const bool ok = mNetwork.Config().load == SimulatedAds::LoadMode::Ok;
    const uint64_t generation = ++mGeneration;
    mNetwork.Schedule(mNetwork.Config().loadDelay, [this, self, &events, ok, generation] {
      // Drops results that no longer count: after Destroy the state is not Loading, and after two
      // quick first loads the earlier event carries generation 1 while mGeneration is 2, so only
      // the second reports.
      if (mState != State::Loading || generation != mGeneration) return;
      if (ok) {
        mState = State::Loaded;
        if (events.onLoaded) events.onLoaded();
      } else {
        mState = State::Idle;
        if (events.onFailedToLoad) events.onFailedToLoad("No fill");
      }
    });
  }

  // Shows the advertisement; `beforeClose` runs just before the closed event (the reward).
  void Show(std::shared_ptr<void> self, AdEvents& events, std::function<void()> beforeClose) {
    mNetwork.NoteShow();
    if (mState != State::Loaded) {
      mNetwork.Schedule(0, [self, &events] {
        if (events.onFailedToShow) events.onFailedToShow("The ad is not ready");
      });
      return;
    }
    const auto mode = mNetwork.Config().show;
    if (mode == SimulatedAds::ShowMode::Fail) {
      // A failed show uses up the loaded advertisement; another Load is needed before the next
      // attempt.
      mState = State::Idle;
      mNetwork.Schedule(0, [self, &events] {
        if (events.onFailedToShow) events.onFailedToShow("The ad failed to show");
      });
      return;
    }
    mState = State::Showing;
    const bool reward = mode == SimulatedAds::ShowMode::Reward;
    const double duration = mNetwork.Config().showDuration;
    const uint64_t ticket = mNetwork.NoteOpened(mKind, mUnit, duration, reward);
    // Queued before the close event: with a show duration of 0 both fall due together, and the
    // lower order number still puts opening first.
    mNetwork.Schedule(0, [self, &events] {
      if (events.onOpening) events.onOpening();
    });
    mNetwork.Schedule(duration, [this, self, &events, reward, beforeClose, ticket] {
      // The open list and the state are settled before the handlers run, so an onClosed handler
      // can already call Load for the next showing, unless the advertisement was destroyed.
      mNetwork.NoteClosed(ticket);
      if (mState == State::Showing) mState = mDestroyAfterShow ? State::Destroyed : State::Idle;
      if (reward && beforeClose) beforeClose();
      if (events.onClosed) events.onClosed();
    });
  }

  bool IsLoaded() const { return mState == State::Loaded; }
  void Destroy() {
    // On screen, destruction is put off: the state becomes Destroyed at the close event, whose
    // callbacks still run. In the other states it takes effect at once and silences a pending
    // load.
    if (mState != State::Showing)
      mState = State::Destroyed;
    else
      mDestroyAfterShow = true;
  }

 private:
  SimulatedAds& mNetwork;
  std::string mUnit;
  SimulatedAds::OpenAd::Kind mKind;
  State mState = State::Idle;
  uint64_t mGeneration = 0;
  bool mDestroyAfterShow = false;
};

class SimulatedInterstitial final : public InterstitialAd,
                                    public std::enable_shared_from_this<SimulatedInterstitial> {
 public:
  SimulatedInterstitial(SimulatedAds& network, std::string unit)
      : mCycle(network, std::move(unit), SimulatedAds::OpenAd::Kind::Interstitial) {}
  void Load(const AdRequest&) override { mCycle.Load(shared_from_this(), events); }
  bool IsLoaded() const override { return mCycle.IsLoaded(); }
  // The empty callback means that show mode Reward pays nothing here, though the open entry is
  // still marked as rewarding.
  void Show() override { mCycle.Show(shared_from_this(), events, {}); }
  void Destroy() override { mCycle.Destroy(); }

 private:
  AdCycle mCycle;
};

class SimulatedRewarded final : public RewardedAd,
                                public std::enable_shared_from_this<SimulatedRewarded> {
 public:
  SimulatedRewarded(SimulatedAds& network, std::string unit)
      : mCycle(network, std::move(unit), SimulatedAds::OpenAd::Kind::Rewarded) {}
  void Load(const AdRequest&) override { mCycle.Load(shared_from_this(), events); }
  bool IsLoaded() const override { return mCycle.IsLoaded(); }
  void Show() override {
    auto self = shared_from_this();
    // The reward comes before onClosed, and its handler is looked up at that moment, so one set
    // after Show still counts.
    mCycle.Show(self, events, [self] {
      if (self->onUserEarnedReward) self->onUserEarnedReward("coins", 10);
    });
  }
  void Destroy() override { mCycle.Destroy(); }

 private:
  AdCycle mCycle;
};

class SimulatedBanner final : public BannerView,
                              public std::enable_shared_from_this<SimulatedBanner> {
 public:
  SimulatedBanner(SimulatedAds& network, std::string unit, BannerPosition position)
      : mNetwork(network), mUnit(std::move(unit)), mPosition(position) {}
  void Load(const AdRequest&) override {
    if (mDestroyed) return;
    mNetwork.NoteLoad(mUnit);
    const bool ok = mNetwork.Config().load == SimulatedAds::LoadMode::Ok;
    auto self = shared_from_this();
    mNetwork.Schedule(mNetwork.Config().loadDelay, [self, ok] {
      if (self->mDestroyed) return;
      // A failed reload also clears mLoaded, so a visible banner disappears until a later load
      // succeeds.
      self->mLoaded = ok;
      if (ok && self->events.onLoaded) self->events.onLoaded();
      if (!ok && self->events.onFailedToLoad) self->events.onFailedToLoad("No fill");
    });
  }
  // Can be called before the load finishes: the request is kept, and Visible turns true once the
  // content arrives. After Destroy it has no effect.
  void Show() override { mShown = !mDestroyed; }
  void Hide() override { mShown = false; }
  void Destroy() override {
    mDestroyed = true;
    mShown = false;
  }
  // On screen: shown, not destroyed, and its content has arrived.
  bool Visible() const override { return mShown && mLoaded && !mDestroyed; }
  bool Destroyed() const { return mDestroyed; }
  BannerPosition Position() const { return mPosition; }

 private:
  SimulatedAds& mNetwork;
  std::string mUnit;
  BannerPosition mPosition;
  bool mLoaded = false;
  bool mShown = false;
  bool mDestroyed = false;
};

bool ParseSeconds(const std::string& text, double* value) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The whole text must be one finite number of 0 or more: "1.5" passes, "1.5s" stops before the
  // s, and "inf" parses but is not finite. Empty text needs its own test, because strtod stops at
  // position 0, which is also its end.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0) return false;
  *value = v;
  return true;
}

}  // namespace

SimulatedAds::SimulatedAds(Engine& engine) : mEngine(engine) {}
SimulatedAds::~SimulatedAds() = default;

// On failure returns false, with the reason in `error` if one is given, and leaves the settings as
// they were. Loads, shows and initialisation read the settings when called, so a change affects
// later calls, while events already queued keep their outcome and time.
bool SimulatedAds::Configure(const std::string& key, const std::string& value, std::string* error) {
  auto fail = [&](const std::string& expected) {
    if (error) *error = "ads " + key + ": expected " + expected + ", got \"" + value + "\"";
    return false;
  };
  if (key == "init") {
    if (value == "ok")
      mSettings.init = InitMode::Ok;
    else if (value == "fail")
      mSettings.init = InitMode::Fail;
    else if (value == "never")
      mSettings.init = InitMode::Never;
    else
      return fail("ok, fail or never");
  } else if (key == "load") {
    if (value == "ok")
      mSettings.load = LoadMode::Ok;
    else if (value == "fail")
      mSettings.load = LoadMode::Fail;
    else
      return fail("ok or fail");
  } else if (key == "show") {
    if (value == "close")
      mSettings.show = ShowMode::Close;
    else if (value == "reward")
      mSettings.show = ShowMode::Reward;
    else if (value == "fail")
      mSettings.show = ShowMode::Fail;
    else
      return fail("close, reward or fail");
  } else if (key == "init-delay" || key == "load-delay" || key == "show-duration") {
    double seconds = 0;
    if (!ParseSeconds(value, &seconds)) return fail("seconds (a number of 0 or more)");
    (key == "init-delay"   ? mSettings.initDelay
     : key == "load-delay" ? mSettings.loadDelay
                           : mSettings.showDuration) = seconds;
  } else {
    if (error)
      *error = "ads: unknown setting \"" + key +
               "\" (init, init-delay, load, load-delay, show, show-duration)";
    return false;
  }
  return true;
}

void SimulatedAds::Schedule(double delay, std::function<void()> event) {
  // Only queues: even with a delay of 0 the event waits for Pump. The order number lets Pump keep
  // the calling sequence among events due at the same time.
  mQueue.push_back(Pending{mEngine.UnscaledTime() + delay, mNextOrder++, std::move(event)});
}

void SimulatedAds::NoteLoad(const std::string& adUnitId) {
  ++mCounters.loads;
  mLoadedUnits.push_back(adUnitId);
}

uint64_t SimulatedAds::NoteOpened(OpenAd::Kind kind, const std::string& unit, double duration,
                                  bool rewards) {
  // The splash advertisement belongs to the other network; the game never hears of it.
  if (kind != OpenAd::Kind::Splash) ++mOpenAds;
  const double now = mEngine.UnscaledTime();
  mOpen.push_back(OpenAd{kind, unit, now, now + duration, rewards});
  // Index i of mOpen and of mOpenTickets describes the same showing, so the two must grow and
  // shrink together. The ticket tells two showings of one unit apart.
  mOpenTickets.push_back(mNextTicket);
  return mNextTicket++;
}

void SimulatedAds::NoteClosed(uint64_t ticket) {
  for (size_t i = 0; i < mOpenTickets.size(); ++i)
    if (mOpenTickets[i] == ticket) {
      if (mOpen[i].kind != OpenAd::Kind::Splash) mOpenAds = std::max(0, mOpenAds - 1);
      mOpen.erase(mOpen.begin() + static_cast<std::ptrdiff_t>(i));
      mOpenTickets.erase(mOpenTickets.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void SimulatedAds::Pump() {
  // Events queued by a handler run on a later pump, so one pump always ends.
  const double now = mEngine.UnscaledTime() + 1e-9;
  std::vector<Pending> due;
  // Later events stay in front of `split` and due ones gather behind it. The due ones leave mQueue
  // before any handler runs, because a handler may call Schedule, which pushes into mQueue and
  // could invalidate a walk over it.
  auto split = std::stable_partition(mQueue.begin(), mQueue.end(),
                                     [now](const Pending& p) { return p.due > now; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(mQueue.end()));
  mQueue.erase(split, mQueue.end());
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    // Events due at 2.0, 1.5 and 2.0 with orders 0, 1 and 2 run as 1, 0, 2.
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& p : due) mEngine.Guard(nullptr, "advertising event", p.event);
}

void SimulatedAds::Initialize(std::function<void(const InitStatus&)> onComplete) {
  ++mCounters.initializeCalls;
  // The callback is dropped here: the caller never hears of success or failure, and only the call
  // count has changed.
  if (mSettings.init == InitMode::Never) return;
  const bool ok = mSettings.init == InitMode::Ok;
  Schedule(mSettings.initDelay, [this, ok, onComplete = std::move(onComplete)] {
    mInitialized = ok;
    if (!ok) mEngine.Message("ads: initialisation failed (simulated)");
    if (onComplete) onComplete(InitStatus{ok, ok ? "ready" : "initialisation failed"});
  });
}

void SimulatedAds::InitializeMediationAdapter() { ++mCounters.adapterCalls; }

std::shared_ptr<AdRequest> SimulatedAds::BuildRequest() {
  return std::make_shared<SimulatedRequest>();
}

std::shared_ptr<InterstitialAd> SimulatedAds::NewInterstitial(const std::string& adUnitId) {
  return std::make_shared<SimulatedInterstitial>(*this, adUnitId);
}

std::shared_ptr<RewardedAd> SimulatedAds::NewRewarded(const std::string& adUnitId) {
  return std::make_shared<SimulatedRewarded>(*this, adUnitId);
}

std::shared_ptr<BannerView> SimulatedAds::NewBanner(const std::string& adUnitId,
                                                    BannerPosition position) {
  auto banner = std::make_shared<SimulatedBanner>(*this, adUnitId, position);
  // Destroyed banners leave the list when the next one is made; until then they stay in it, which
  // is why LiveBanners tests each one.
  std::erase_if(mBanners,
                [](const auto& b) { return static_cast<const SimulatedBanner&>(*b).Destroyed(); });
  mBanners.push_back(banner);
  return banner;
}

int SimulatedAds::VisibleBanners() const {
  int n = 0;
  for (const auto& b : mBanners) n += b->Visible();
  return n;
}

std::vector<BannerPosition> SimulatedAds::VisibleBannerPositions() const {
  std::vector<BannerPosition> out;
  for (const auto& b : mBanners)
    if (b->Visible()) out.push_back(static_cast<const SimulatedBanner&>(*b).Position());
  return out;
}

int SimulatedAds::LiveBanners() const {
  int n = 0;
  for (const auto& b : mBanners) n += !static_cast<const SimulatedBanner&>(*b).Destroyed();
  return n;
}

void SimulatedAds::ShowSplashAd(const std::string& appId) {
  if (appId.empty()) {
    mEngine.Message("ads: splash network set-up failed: no application id");
    return;
  }
  ++mCounters.splashShows;
  mEngine.Message("ads: splash advertisement shown for " + appId);
  // Nothing of the game waits for it; it is on screen for the show duration all the same.
  const uint64_t ticket = NoteOpened(OpenAd::Kind::Splash, appId, mSettings.showDuration, false);
  // Closing removes the entry by its ticket; no advertisement callbacks run, and mOpenAds, which
  // leaves out the splash kind, does not change.
  Schedule(mSettings.showDuration, [this, ticket] { NoteClosed(ticket); });
}

}  // namespace sw
