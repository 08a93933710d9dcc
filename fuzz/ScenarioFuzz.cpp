// Scenario text through the real command table against the real engine and a small content
// folder. `run`, `frames` and `drive` are held to short spans (a fuzz input must finish in
// milliseconds); their arguments are still checked by the commands themselves.
#include "app/GameRegistry.h"
#include "app/Scenario.h"
#include "fuzz/ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#ifndef SW_FUZZ_CONTENT_DIR
#define SW_FUZZ_CONTENT_DIR "fuzz/content"
#endif

namespace {

// Wraps `name` so that a numeric argument at `index` above `bound` is replaced by `bound`.
void Bound(sw::ScenarioCommandTable& table, const std::string& name, size_t index, double bound) {
  sw::ScenarioCommand original = table.at(name);
  table[name] = [original, index, bound](sw::ScenarioContext& ctx,
                                         const std::vector<std::string>& args, std::string* error) {
    std::vector<std::string> held = args;
    double value = 0;
    if (index < held.size() && sw::ParseNumber(held[index], &value) && value > bound)
      held[index] = std::to_string(bound);
    return original(ctx, held, error);
  };
}

const sw::ScenarioCommandTable& Commands() {
  static const sw::ScenarioCommandTable table = [] {
    sw::ScenarioCommandTable t = sw::AllScenarioCommands();
    Bound(t, "run", 0, 0.5);
    Bound(t, "frames", 0, 30);
    Bound(t, "drive", 3, 0.5);
    return t;
  }();
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const sw::fuzz::ScratchFolder folder("scenario");
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  sw::SplitScenarioText(text, &lines);
  // Long scripts only repeat what short ones reach.
  if (lines.size() > 64) lines.resize(64);
  std::ostringstream out, err;
  sw::ScenarioOptions options;
  options.contentDir = SW_FUZZ_CONTENT_DIR;
  options.dataDir = folder.Fresh();
  options.echoLog = false;
  options.out = &out;
  options.err = &err;
  options.commands = &Commands();
  const int code = sw::RunScenarioLines(lines, "fuzz.scn", SW_FUZZ_CONTENT_DIR, options);
  if (code < 0 || code > 2) __builtin_trap();
  return 0;
}
