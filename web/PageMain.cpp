// The game in the page. The content is preloaded at /content and the settings store lives in
// /data, kept in the page's IndexedDB. Once the store is loaded the engine boots and runs one
// frame per animation frame of the browser; the game log goes to the page's console.
//
// Until the window's WebGL 2 backend joins this build, the page draws nothing of the game itself.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/GameRegistry.h"
#include "engine/BrowserStorage.h"
#include "engine/Engine.h"

namespace {

std::unique_ptr<sw::Engine> gEngine;
double gLastMs = 0;

void Frame() {
  const double now = emscripten_get_now();
  // A hidden tab stops animation frames; resume without replaying the gap.
  const float dt = static_cast<float>(std::min(now - gLastMs, 100.0) / 1000.0);
  gLastMs = now;
  gEngine->Frame(dt);
}

void Start(const std::string& storageProblem) {
  if (!storageProblem.empty()) std::fprintf(stderr, "%s\n", storageProblem.c_str());
  sw::RegisterGameScripts();
  sw::EngineConfig config;
  config.contentDir = "/content";
  config.dataDir = "/data";
  gEngine = std::make_unique<sw::Engine>(config);
  gEngine->SetMessageSink([](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
  gEngine->SetLogSink(
      [](const sw::LogLine& l) { std::printf("%.3f %s\n", l.time, l.text.c_str()); });
  std::string error;
  if (!gEngine->Boot(&error)) {
    std::fprintf(stderr, "sitework: %s\n", error.c_str());
    return;
  }
  EM_ASM({
    if (Module["onGameStarted"]) Module["onGameStarted"]();
  });
  gLastMs = emscripten_get_now();
  emscripten_set_main_loop(Frame, 0, false);
}

}  // namespace

int main() {
  sw::MountBrowserStorage("/data", Start,
                          [](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
  return 0;  // the runtime stays alive: the store loads and the frames run from the event loop
}
