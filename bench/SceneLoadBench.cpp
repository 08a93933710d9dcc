// Loading a scene of 5,000 objects from its JSON text: the loader alone (parse, build, resolve
// references and bindings), and the engine's whole load (the same, then activation). Then the
// game's own "GamePlay" scene from the shipped content: every level and machine file it includes.
#include "AllocationCounter.h"
#include "app/GameRegistry.h"
#include "engine/Engine.h"
#include "engine/JsonFile.h"
#include "engine/SceneLoader.h"
#include "host/Registry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sw {
namespace {

constexpr int kRoots = 100;
constexpr int kChildrenPerRoot = 49;  // 100 roots x (1 + 49) = 5,000 objects

// Roots with a rigid body; children with a renderer and a collider, every fifth joined to its
// root by a reference, every tenth a button bound to an operation on the root.
std::string SceneOf5000Objects() {
  std::string json = R"({ "name": "Bench", "objects": [)";
  for (int r = 0; r < kRoots; ++r) {
    const std::string root = "Site" + std::to_string(r);
    json += r ? "," : "";
    json += R"({ "name": ")" + root +
            R"(", "position": [1, 0, 2], "components": [ { "type": "Rigidbody", "mass": 10 },
              { "type": "VehicleController" } ], "children": [)";
    for (int c = 0; c < kChildrenPerRoot; ++c) {
      json += c ? "," : "";
      json += R"({ "name": "Part)" + std::to_string(c) +
              R"(", "position": [0, 1, 0], "rotation": [0, 90, 0], "tag": "Hand", "components": [
                { "type": "MeshRenderer", "shape": "box", "size": [1, 1, 1] },
                { "type": "BoxCollider", "size": [1, 1, 1] })";
      if (c % 5 == 0) json += R"(, { "type": "BallJoint", "connectedBody": "/)" + root + R"(" })";
      if (c % 10 == 0)
        json += R"(, { "type": "Button", "onClick": [ { "target": "/)" + root +
                R"(", "script": "VehicleController", "method": "SetThrottle", "arg": 1 } ] })";
      json += "] }";
    }
    json += "] }";
  }
  return json + "] }";
}

void BM_LoaderBuilds5000Objects(benchmark::State& state) {
  RegisterGameScripts();
  Engine engine(EngineConfig{});  // stands behind the objects while they exist
  const std::string json = SceneOf5000Objects();
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    LoadError error;
    auto scene = LoadSceneJson(json, "bench.json", {}, 0, ComponentRegistry::Global(), &error);
    if (!scene) state.SkipWithError(error.ToString().c_str());
    benchmark::DoNotOptimize(scene.get());
  }
  const double objects = kRoots * (1 + kChildrenPerRoot);
  state.counters["objects"] = objects;
  state.counters["allocs_per_object"] =
      static_cast<double>(bench::Allocations() - before) / (objects * state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(json.size()) * state.iterations());
}
BENCHMARK(BM_LoaderBuilds5000Objects)->Unit(benchmark::kMillisecond);

void BM_EngineLoadsAndActivates5000Objects(benchmark::State& state) {
  RegisterGameScripts();
  Engine engine(EngineConfig{});
  engine.SetMessageSink([](const std::string&) {});
  const std::string json = SceneOf5000Objects();
  for (auto _ : state) {
    std::string error;
    if (!engine.LoadSceneFromJson(json, &error, "bench.json")) state.SkipWithError(error.c_str());
  }
  state.counters["objects"] = kRoots * (1 + kChildrenPerRoot);
}
BENCHMARK(BM_EngineLoadsAndActivates5000Objects)->Unit(benchmark::kMillisecond);

void BM_EngineLoadsTheGamePlayScene(benchmark::State& state) {
  RegisterGameScripts();
  EngineConfig config;
  config.contentDir = SW_CONTENT_DIR;
  Engine engine(config);
  engine.SetMessageSink([](const std::string&) {});
  std::string error;
  if (!engine.LoadBuildOrder(&error)) state.SkipWithError(error.c_str());
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    if (!engine.LoadSceneNow("GamePlay", &error)) state.SkipWithError(error.c_str());
  }
  state.counters["allocs_per_load"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineLoadsTheGamePlayScene)->Unit(benchmark::kMillisecond);

// The shipped content's JSON files parsed by the loader's fast parser and by the one that
// positions errors (the fallback for every text the fast one refuses, and the browser's), so
// their costs can be weighed against each other.
std::vector<std::string> ContentTexts() {
  std::vector<std::string> texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SW_CONTENT_DIR))
    if (entry.path().extension() == ".json") {
      std::ifstream in(entry.path(), std::ios::binary);
      texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  return texts;
}

template <bool kPositioned>
void BM_ParseContentJson(benchmark::State& state) {
  const std::vector<std::string> texts = ContentTexts();
  size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      JsonDocument document;
      LoadError error;
      const bool ok = kPositioned ? ParseJsonTextPositioned(text, "bench", &document, &error)
                                  : ParseJsonText(text, "bench", &document, &error);
      if (!ok) state.SkipWithError(error.ToString().c_str());
      benchmark::DoNotOptimize(document);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_ParseContentJson<false>)
    ->Name("BM_ParseContentJson/fast")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseContentJson<true>)
    ->Name("BM_ParseContentJson/positioned")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sw
