#include "app/window/PlayWindow.h"

#include <GLES3/gl3.h>

#include "app/GameRegistry.h"
#include "app/window/Screenshot.h"
#include "app/window/platform/PlatformWindow.h"
#include "app/window/ui/UiLayer.h"
#include "engine/Engine.h"
#include "engine/InputState.h"

#if __has_include("app/window/render/WorldRenderer.h")
#include "app/window/render/WorldRenderer.h"
#define SW_WORLD_RENDERER 1
#endif

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <vector>

namespace sw {
namespace {

using window::InputEvent;
using window::Key;

struct KeyAxis {
  Key negative, positive;
  const char* axis;
};

// Keyboard stand-ins for the on-screen levers and joystick.
constexpr KeyAxis kKeyAxes[] = {
    {Key::S, Key::W, "Vertical"},      {Key::A, Key::D, "Horizontal"},
    {Key::Down, Key::Up, "Throttle"},  {Key::Left, Key::Right, "Steer"},
    {Key::Count, Key::Space, "Brake"}, {Key::Q, Key::E, "ExcvatorBody"},
    {Key::F, Key::R, "ExcvatorArm"},   {Key::G, Key::T, "ExcvatorForeArm"},
    {Key::H, Key::Y, "ExcvatorHand"},  {Key::PageDown, Key::PageUp, "PalletHand"},
};

// The sky behind the world until the renderer draws one.
void ClearToSky(int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0.53f, 0.72f, 0.90f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

int RunPlayWindow(const PlayOptions& options) {
  window::PlatformWindow platform;
  std::string error;
  if (!platform.Open("Sitework", options.width, options.height, &error)) {
    std::cerr << "sitework play: " << error << '\n';
    return 2;
  }
  RegisterGameScripts();
  EngineConfig config;
  config.contentDir = options.contentDir;
  config.dataDir = options.dataDir;
  Engine engine(config);
  engine.SetMessageSink([](const std::string& m) { std::cerr << m << '\n'; });
  engine.SetLogSink([](const LogLine& l) {
    std::printf("%.3f %s\n", l.time, l.text.c_str());
    std::fflush(stdout);
  });
  const bool booted =
      options.scene.empty() ? engine.Boot(&error) : engine.LoadSceneNow(options.scene, &error);
  if (!booted) {
    std::cerr << "sitework play: " << error << '\n';
    return 2;
  }
#ifdef SW_WORLD_RENDERER
  render::WorldRenderer world;
  const bool worldReady = world.Init(error);
  if (!worldReady) std::cerr << "sitework play: the world cannot be drawn: " << error << '\n';
#endif
  ui::UiLayer ui;
  if (!ui.Init(&error)) {
    std::cerr << "sitework play: " << error << '\n';
    return 2;
  }

  int exitCode = 0;
  size_t urlsOpened = engine.OpenedUrls().size();
  double last = platform.Now();
  std::vector<InputEvent> events;
  for (int frame = 1;; ++frame) {
    events.clear();
    platform.PollEvents(events);
    bool quit = false;
    int winW = 1, winH = 1;
    platform.WindowSize(winW, winH);
    for (const InputEvent& e : events) {
      if (e.kind == InputEvent::Kind::Quit) quit = true;
      if (e.kind == InputEvent::Kind::PointerDown)
        engine.Driver().QueuePointerDown(
            Vec2(e.x * 1280.0f / static_cast<float>(std::max(winW, 1)),
                 e.y * 720.0f / static_cast<float>(std::max(winH, 1))));
    }
    if (quit) break;
    for (const KeyAxis& k : kKeyAxes)
      engine.Driver().SetAxisSource(k.axis, "keyboard",
                                    static_cast<float>(platform.KeyHeld(k.positive)) -
                                        static_cast<float>(platform.KeyHeld(k.negative)));

    const double now = platform.Now();
    float dt = static_cast<float>(now - last);
    last = now;
    if (options.frames > 0) dt = 1.0f / 60.0f;  // a recorded run is reproducible
    engine.Frame(std::min(dt, 0.1f));

    // Links the game opens go to the system browser; the engine has already logged them.
    const auto& urls = engine.OpenedUrls();
    for (; urlsOpened < urls.size(); ++urlsOpened)
      if (!platform.OpenUrl(urls[urlsOpened]))
        std::cerr << "sitework play: no browser opened " << urls[urlsOpened] << '\n';

    int width = 0, height = 0;
    platform.DrawableSize(width, height);
#ifdef SW_WORLD_RENDERER
    if (worldReady)
      world.Draw(engine, width, height);
    else
      ClearToSky(width, height);
#else
    ClearToSky(width, height);
#endif
    ui.Draw(engine, width, height, platform.Now());
    ui.End();
    if (options.frames > 0 && frame >= options.frames) {
      if (!options.screenshot.empty() &&
          !window::SaveScreenshot(options.screenshot, width, height)) {
        std::cerr << "sitework play: cannot write " << options.screenshot << '\n';
        exitCode = 1;
      }
      break;
    }
    platform.Present();
    if (engine.QuitRequested()) break;
  }
  return exitCode;
}

}  // namespace sw
