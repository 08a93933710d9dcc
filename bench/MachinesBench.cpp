// Cost of the machine controllers per physics step: excavators with every lever held (three
// Euler read-backs and writes each), driven back and forth, and cranes with both sliders off
// centre.
#include "AllocationCounter.h"
#include "app/GameRegistry.h"
#include "engine/Engine.h"
#include "engine/InputState.h"
#include "host/Ui.h"
#include "machines/CraneControll.h"
#include "machines/ExcavatorControl.h"

#include <benchmark/benchmark.h>

namespace sw {
namespace {

void SpawnExcavator(Engine& engine, int i) {
  SceneObject& root = engine.Spawn("Excavator" + std::to_string(i));
  SceneObject& body = engine.Spawn("Body", &root);
  SceneObject& boom = engine.Spawn("Boom", &body);
  SceneObject& arm = engine.Spawn("Arm", &boom);
  auto& ctl = root.Add<ExcavatorControl>();
  ctl.body = Ref<SceneObject>(body);
  ctl.lBow = Ref<SceneObject>(boom);
  ctl.arm = Ref<SceneObject>(arm);
  // Limits far away so that every joint moves on every step.
  ctl.minBody = ctl.minLBow = ctl.minArm = -179;
  ctl.maxBody = ctl.maxLBow = ctl.maxArm = 179;
  ctl.value = Vec3(0.001f, 0, 0);
  ctl.bodyvalue = Vec3(0, 0.001f, 0);
}

void BM_ExcavatorsAllLeversHeld(benchmark::State& state) {
  RegisterGameScripts();
  Engine engine(EngineConfig{});
  engine.SetMessageSink([](const std::string&) {});
  engine.NewEmptyScene("Bench");
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) SpawnExcavator(engine, i);
  // The levers go back and forth, so the joints never reach their limits and every step moves
  // them: the work stays the same however long the benchmark runs.
  constexpr int kStepsPerStroke = 500;
  auto hold = [&engine](float direction) {
    for (const char* axis : {"ExcvatorBody", "ExcvatorArm", "ExcvatorForeArm"})
      engine.Driver().SetAxis(axis, direction);
  };
  hold(1);
  engine.RunFrames(10);
  const SceneObject& boom = engine.ActiveScene().Roots().front()->Child(0).Child(0);
  const std::size_t before = bench::Allocations();
  int64_t steps = 0, moving = 0;
  float direction = 1;
  for (auto _ : state) {
    if (steps % kStepsPerStroke == 0) hold(direction = -direction);
    const Quat was = boom.LocalRotation();
    engine.Frame(Engine::kFixedStep);  // one physics step per frame
    moving += boom.LocalRotation() != was;
    ++steps;
  }
  if (moving != steps) state.SkipWithError("a joint stood still");
  state.counters["allocs_per_step"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(steps);
  state.counters["joint_moves_per_s"] =
      benchmark::Counter(static_cast<double>(steps) * count * 3, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExcavatorsAllLeversHeld)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_CranesSlidersOffCentre(benchmark::State& state) {
  RegisterGameScripts();
  Engine engine(EngineConfig{});
  engine.SetMessageSink([](const std::string&) {});
  engine.NewEmptyScene("Bench");
  SceneObject& panel = engine.Spawn("Panel");
  auto& rotate = engine.Spawn("Rotate", &panel).Add<Slider>();
  auto& extend = engine.Spawn("Extend", &panel).Add<Slider>();
  rotate.SetValue(1);
  extend.SetValue(0);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    SceneObject& crane = engine.Spawn("Crane" + std::to_string(i));
    SceneObject& turntable = engine.Spawn("Turntable", &crane);
    SceneObject& extender = engine.Spawn("Extender", &turntable);
    extender.SetLocalPosition(Vec3(0, 0, 1e6f));  // far past the window: only the tests run
    auto& ctl = crane.Add<CraneControll>();
    ctl.rotateArm = Ref<SceneObject>(turntable);
    ctl.extenderArm = Ref<SceneObject>(extender);
    ctl.rotateSlider = Ref<Slider>(rotate);
    ctl.extendSlider = Ref<Slider>(extend);
  }
  engine.RunFrames(10);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CranesSlidersOffCentre)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
