// ui_point: prints the centre of each named UI element of the gameplay scene, in pixels of the
// 1280 x 720 reference screen, one "X Y" line each, so the window playthroughs press where the
// content puts a control. With `--at F` the point lies at fraction F across the element (for
// dragging a slider's knob to a value).
//
//   ui_point [--at F] PATH ...
//
// Exit codes: 0 all found, 2 a path is unknown or has no RectPlacement.

#include <cstdlib>
#include <iostream>

#include "app/GameRegistry.h"
#include "app/TemporaryFolder.h"
#include "engine/Engine.h"
#include "host/SceneObject.h"
#include "host/Ui.h"

int main(int argc, char** argv) {
  using namespace sw;
  sw::TemporaryFolder data;
  RegisterGameScripts();
  EngineConfig config;
  config.contentDir = SW_CONTENT_DIR;
  config.dataDir = data.Path();
  Engine engine(config);
  engine.SetMessageSink([](const std::string& m) { std::cerr << m << "\n"; });
  std::string error;
  if (!engine.LoadSceneNow("GamePlay", &error)) {
    std::cerr << error << "\n";
    return 2;
  }
  float at = 0.5f;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--at" && i + 1 < argc) {
      at = std::strtof(argv[++i], nullptr);
      continue;
    }
    SceneObject* object = engine.Find(arg);
    const RectPlacement* rect = object ? object->Get<RectPlacement>() : nullptr;
    if (!rect) {
      std::cerr << arg << ": no UI element there\n";
      return 2;
    }
    std::cout << static_cast<int>(rect->x + rect->width * at) << " "
              << static_cast<int>(rect->y + rect->height * 0.5f) << "\n";
  }
  return 0;
}
