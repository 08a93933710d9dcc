// ui_point: prints the centre of each named UI element of a scene (the gameplay scene unless
// `--scene` names another), in pixels of the 1280 x 720 reference screen, one "X Y" line each, so
// the real-input tests press where the content puts a control. A point at fraction F across an
// element (for dragging a slider's knob to a value) is asked for with `--at F` (for the paths
// after it) or with PATH@F (for that path alone).
//
//   ui_point [--scene NAME] [--at F] PATH[@F] ...
//
// Exit codes: 0 all found, 2 a path is unknown, has no RectPlacement or a fraction is not a
// number from 0 to 1.

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/GameRegistry.h"
#include "app/TemporaryFolder.h"
#include "engine/Engine.h"
#include "host/SceneObject.h"
#include "host/Ui.h"

namespace {

// A fraction from 0 to 1, or false.
bool ParseFraction(const std::string& text, float* out) {
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !(value >= 0.0f && value <= 1.0f))
    return false;
  *out = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace sw;
  std::string scene = "GamePlay";
  int first = 1;
  if (argc > 2 && std::string(argv[1]) == "--scene") {
    scene = argv[2];
    first = 3;
  }
  sw::TemporaryFolder data;
  RegisterGameScripts();
  EngineConfig config;
  config.contentDir = SW_CONTENT_DIR;
  config.dataDir = data.Path();
  Engine engine(config);
  engine.SetMessageSink([](const std::string& m) { std::cerr << m << "\n"; });
  std::string error;
  if (!engine.LoadSceneNow(scene, &error)) {
    std::cerr << error << "\n";
    return 2;
  }
  float at = 0.5f;
  for (int i = first; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--at" && i + 1 < argc) {
      if (!ParseFraction(argv[++i], &at)) {
        std::cerr << argv[i] << ": not a fraction from 0 to 1\n";
        return 2;
      }
      continue;
    }
    float fraction = at;
    if (const size_t sign = arg.rfind('@'); sign != std::string::npos) {
      if (!ParseFraction(arg.substr(sign + 1), &fraction)) {
        std::cerr << arg << ": not a fraction from 0 to 1 after @\n";
        return 2;
      }
      arg.resize(sign);
    }
    SceneObject* object = engine.Find(arg);
    const RectPlacement* rect = object ? object->Get<RectPlacement>() : nullptr;
    if (!rect) {
      std::cerr << arg << ": no UI element there in the scene " << scene << "\n";
      return 2;
    }
    std::cout << static_cast<int>(rect->x + rect->width * fraction) << " "
              << static_cast<int>(rect->y + rect->height * 0.5f) << "\n";
  }
  return 0;
}
