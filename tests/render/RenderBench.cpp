// render_bench: CPU time of one frame of world drawing (gathering, uploading and submitting
// every pass) for each level at 1280 x 720, offscreen on the machine's GL ES 3.0 (Mesa's
// software rasteriser here). `Submit` stops at the last GL call; `Frame` waits for the GPU
// too, which on a software rasteriser is CPU time as well. Without a GL ES 3.0 context every
// case is skipped.

#include <benchmark/benchmark.h>

#include <memory>

#include "OffscreenContext.h"
#include "app/GameRegistry.h"
#include "app/Scenario.h"
#include "app/TemporaryFolder.h"
#include "app/window/render/WorldRenderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct World {
  sw::TemporaryFolder data;
  std::unique_ptr<sw::Engine> engine;
  sw::render::WorldRenderer renderer;
};

sw::render::OffscreenContext* Context() {
  static auto* context = [] {
    auto* c = new sw::render::OffscreenContext;
    std::string error;
    if (!c->Create(kWidth, kHeight, error)) {
      delete c;
      return static_cast<sw::render::OffscreenContext*>(nullptr);
    }
    return c;
  }();
  return context;
}

// Level `level` loaded and played for a second, so its machine and camera are in place.
std::unique_ptr<World> OpenLevel(int level, std::string& error) {
  auto world = std::make_unique<World>();
  sw::RegisterGameScripts();
  sw::ResetGameStatics();
  sw::EngineConfig config;
  config.contentDir = SW_CONTENT_DIR;
  config.dataDir = world->data.Path();
  world->engine = std::make_unique<sw::Engine>(config);
  world->engine->SetMessageSink([](const std::string&) {});
  world->engine->Settings().SetInt("level", level);
  world->engine->Settings().SetInt("levelUnlock", level);
  if (!world->engine->LoadSceneNow("GamePlay", &error)) return nullptr;
  world->engine->RunSeconds(1.0);
  if (!world->renderer.Init(error)) return nullptr;
  return world;
}

void Run(benchmark::State& state, bool finish) {
  if (!Context()) {
    state.SkipWithError("no GL ES 3.0 context");
    return;
  }
  std::string error;
  auto world = OpenLevel(static_cast<int>(state.range(0)), error);
  if (!world) {
    state.SkipWithError(error.c_str());
    return;
  }
  world->renderer.Draw(*world->engine, kWidth, kHeight);  // shaders compile on first use
  glFinish();
  for (auto _ : state) {
    world->renderer.Draw(*world->engine, kWidth, kHeight);
    if (finish) glFinish();
  }
  if (!finish) glFinish();
  const auto& stats = world->renderer.Stats();
  state.counters["instances"] = static_cast<double>(stats.instances);
  state.counters["standIns"] = static_cast<double>(stats.standIns);
  state.counters["draws"] = static_cast<double>(stats.drawCalls);
  state.counters["sprites"] = static_cast<double>(stats.sprites);
}

void BM_Submit(benchmark::State& state) { Run(state, false); }
void BM_Frame(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_Submit)->DenseRange(1, 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->DenseRange(1, 20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
