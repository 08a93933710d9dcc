// One frame of a scene with 1,000 active scripts, and the allocations a steady-state frame makes.
#include "AllocationCounter.h"
#include "app/GameRegistry.h"
#include "engine/Engine.h"
#include "host/Host.h"
#include "host/Script.h"

#include <benchmark/benchmark.h>

namespace sw {
namespace {

// A script with the shape of a typical game behaviour: reads input and time, moves its object.
class Spinner : public Script {
 public:
  void OnPhysicsStep() override { Owner().Rotate(Vec3(0, 1, 0)); }
  void OnFrame() override {
    const float v = host().Input().GetAxis("Vertical");
    Owner().SetLocalPosition(Owner().LocalPosition() + Vec3(0, 0, v * host().DeltaTime()));
  }
};

void BM_FrameWith1000Scripts(benchmark::State& state) {
  RegisterGameScripts();
  Engine engine(EngineConfig{});
  engine.SetMessageSink([](const std::string&) {});
  engine.NewEmptyScene("Bench");
  for (int i = 0; i < 1000; ++i) engine.Spawn("Spinner" + std::to_string(i)).Add<Spinner>();
  engine.RunFrames(10);  // past the first frames: starts done, lists settled
  const std::size_t before = bench::Allocations();
  int64_t frames = 0;
  for (auto _ : state) {
    engine.Frame(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
  state.counters["scripts"] = 1000;
}
BENCHMARK(BM_FrameWith1000Scripts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
