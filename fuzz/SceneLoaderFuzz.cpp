// The scene loader over a content folder written from the input: the part before the first
// line "--" is the scene, each later part an included file (inc/1.json, inc/2.json, ...), so
// includes, their fan-out and their errors are reached as well as the scene's own JSON.
#include "app/GameRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "fuzz/ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitParts(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t cut = text.find("\n--\n", start);
    parts.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (cut == std::string::npos || parts.size() == 8) break;
    start = cut + 4;
  }
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const sw::fuzz::ScratchFolder folder("scenes");
  static const bool registered = (sw::RegisterGameScripts(), true);
  (void)registered;
  const auto content = folder.Fresh();
  std::filesystem::create_directories(content / "inc");
  const auto parts = SplitParts(std::string(reinterpret_cast<const char*>(data), size));
  for (size_t i = 0; i < parts.size(); ++i) {
    const auto path =
        i == 0 ? content / "scene.json" : content / "inc" / (std::to_string(i) + ".json");
    std::ofstream(path, std::ios::binary) << parts[i];
  }
  // The loaded objects live under an engine, as in `sitework check`; nothing is run, and the
  // built scene is never handed to it, so one engine serves every input.
  static sw::Engine engine(sw::EngineConfig{});
  std::vector<sw::LoadError> errors;
  auto scene =
      sw::LoadSceneFileAll(content, "scene.json", 0, sw::ComponentRegistry::Global(), &errors);
  if (!scene == errors.empty()) __builtin_trap();  // a scene, or at least one error
  for (const auto& error : errors) (void)error.ToString();
  return 0;
}
