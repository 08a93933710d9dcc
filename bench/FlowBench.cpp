// The game flow's steady costs: a gameplay frame with the HUD, countdown and controllers of the
// shipped scene, the countdown label, feed parsing, and the advertising network's event pump.
#include "app/GameRegistry.h"
#include "engine/Engine.h"
#include "engine/ads/SimulatedAds.h"
#include "flow/Preferences.h"
#include "flow/Timer.h"
#include "host/Web.h"
#include "monetization/AdmobMediation.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace sw {
namespace {

void BM_GameplayFrame(benchmark::State& state) {
  RegisterGameScripts();
  EngineConfig config;
  config.contentDir = SW_CONTENT_DIR;
  Engine engine(config);
  engine.SetMessageSink([](const std::string&) {});
  // The instance is static and outlives the engine, while the library may call this function
  // several times, so it is cleared before the scene loads and again after the loop.
  Preferences::_instance.reset();
  std::string error;
  // Without the scene there is nothing to time, so the run is marked as failed and left before the
  // loop.
  if (!engine.LoadSceneNow("GamePlay", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // A countdown that never runs out, so every frame counts it down and relabels it.
  engine.ForEachComponent(ComponentKind::Script, [](Component& c) {
    if (auto* timer = dynamic_cast<Timer*>(&c)) timer->time = 1e9f;
  });
  // These ten frames run untimed, keeping the first frames after the load out of the figure.
  engine.RunFrames(10);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  Preferences::_instance.reset();
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

void BM_FormatCountdown(benchmark::State& state) {
  float t = 200.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatCountdown(t));
    // Steps by about one 60 Hz frame, so roughly 12,000 calls sweep 200 down to 0. Restarting at
    // 0.02 or below keeps the value from going negative.
    t = t > 0.02f ? t - 0.01667f : 200.0f;
  }
}
BENCHMARK(BM_FormatCountdown);

std::string Feed(int games) {
  std::string xml = "<games><count id=\"" + std::to_string(games) + "\"/>";
  for (int i = 1; i <= games; ++i)
    xml += "<game id=\"" + std::to_string(i) + "\"><promoText>Game " + std::to_string(i) +
           "</promoText><thumbURL>http://127.0.0.1/t" + std::to_string(i) +
           ".png</thumbURL><Link>https://apps.example.org/details?id=org.game" + std::to_string(i) +
           "</Link></game>";
  return xml + "</games>";
}

void BM_ParseFeed(benchmark::State& state) {
  const std::string xml = Feed(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The document is local to the loop body, so freeing it is timed along with parsing and
    // selecting.
    XmlParseResult doc = ParseXml(xml);
    auto games = doc.root->Select("games/game");
    std::size_t text = 0;
    // `front()` needs a promoText in every game, which `Feed` writes.
    for (const auto& g : games) text += g->Select("promoText").front()->Text().size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ParseFeed)->Arg(4)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame's pump with `range` advertising events due.
void BM_AdsPump(benchmark::State& state) {
  Engine engine(EngineConfig{});
  engine.SetMessageSink([](const std::string&) {});
  SimulatedAds& ads = engine.AdsNetwork();
  int delivered = 0;
  for (auto _ : state) {
    // Queueing happens off the clock, leaving only the pump in the time.
    state.PauseTiming();
    for (int i = 0; i < state.range(0); ++i) ads.Schedule(0, [&delivered] { ++delivered; });
    state.ResumeTiming();
    ads.Pump();
  }
  benchmark::DoNotOptimize(delivered);
  // Counts events, not pumps: with 100 due, one iteration adds 100 items, so both sizes compare
  // per event.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdsPump)->Arg(1)->Arg(100);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
