// Level playthroughs in one process: the shipped scenario of a level (load, then the drive to
// the end) against its first three lines alone (the store and the load of "GamePlay"). The
// difference is the simulation: physics steps, scripts and contacts of the playthrough.
#include "app/GameRegistry.h"
#include "app/Scenario.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sw {
namespace {

std::filesystem::path ScenarioOfLevel(int level) {
  const std::string prefix = (level < 10 ? "level0" : "level") + std::to_string(level) + "_";
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(SW_CONTENT_DIR) / "scenarios"))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) return entry.path();
  return {};
}

// range(0): the level; range(1): 1 the whole playthrough, 0 the load alone.
void BM_LevelPlaythrough(benchmark::State& state) {
  RegisterGameScripts();
  const int level = static_cast<int>(state.range(0));
  const std::filesystem::path file = ScenarioOfLevel(level);
  std::ifstream in(file);
  if (!in) {
    state.SkipWithError("no scenario for the level");
    return;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (state.range(1) == 0)
    lines = {"store level " + std::to_string(level), "store levelUnlock " + std::to_string(level),
             "load GamePlay"};
  std::ostringstream sink;
  ScenarioOptions options;
  options.contentDir = SW_CONTENT_DIR;
  options.echoLog = false;
  options.out = &sink;
  options.err = &sink;
  for (auto _ : state) {
    sink.str({});
    if (RunScenarioLines(lines, file.filename().string(), file.parent_path(), options) != 0) {
      state.SkipWithError(sink.str().c_str());
      break;
    }
  }
}
BENCHMARK(BM_LevelPlaythrough)
    ->ArgsProduct({{5, 8, 20}, {0, 1}})
    ->ArgNames({"level", "drive"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sw
