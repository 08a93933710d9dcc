#include "app/window/PlayWindow.h"

#include <GLES3/gl3.h>

#include "app/GameRegistry.h"
#include "app/window/AdOverlay.h"
#include "app/window/FrameProfile.h"
#include "app/window/Screenshot.h"
#include "app/window/SetupScript.h"
#include "app/window/audio/Mixer.h"
#include "app/window/audio/SoundDirector.h"
#include "app/window/platform/AudioDevice.h"
#include "app/window/platform/PlatformWindow.h"
#include "app/window/ui/AppIcon.h"
#include "app/window/ui/UiLayer.h"
#include "engine/Engine.h"
#include "engine/InputState.h"
#include "engine/ads/SimulatedAds.h"

#if __has_include("app/window/render/WorldRenderer.h")
#include "app/window/render/WorldRenderer.h"
#define SW_WORLD_RENDERER 1
#endif

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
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

// The plain backdrop behind the UI when the world is not drawn.
void ClearToSky(int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0.53f, 0.72f, 0.90f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The game's sound: the mixer on the audio device's thread, fed by the director each frame.
struct Sound {
  window::AudioDevice device;
  audio::Mixer mixer;
  std::unique_ptr<audio::SoundDirector> director;

  bool Open(std::string* error) {
    if (!device.Open([this](float* out, int frames) { mixer.Mix(out, frames); }, error))
      return false;
    director = std::make_unique<audio::SoundDirector>(device.SampleRate());
    return true;
  }
  void Update(Engine& engine) {
    if (director) device.Locked([&] { director->Update(engine, mixer); });
  }
};

// Platform events to the UI layer or the engine.
bool HandleEvents(const std::vector<InputEvent>& events, window::PlatformWindow& platform,
                  ui::UiLayer& ui, Engine& engine) {
  int winW = 1, winH = 1;
  platform.WindowSize(winW, winH);
  ui.SetWindowSize(winW, winH);
  const double now = platform.Now();
  // An advertisement on screen covers the game: it takes every press.
  const bool adOpen = !engine.AdsNetwork().OpenAds().empty();
  for (const InputEvent& e : events) {
    const Vec2 at(e.x, e.y);
    switch (e.kind) {
      case InputEvent::Kind::Quit:
        return false;
      case InputEvent::Kind::PointerDown:
        if (adOpen) break;
        // A press no UI element takes is a tap on the 3D view, which spans the whole window.
        if (!ui.PointerDown(engine, e.pointer, at, now))
          engine.Driver().QueuePointerDown(
              Vec2(e.x * 1280.0f / static_cast<float>(std::max(winW, 1)),
                   e.y * 720.0f / static_cast<float>(std::max(winH, 1))));
        break;
      case InputEvent::Kind::PointerMove:
        ui.PointerMove(engine, e.pointer, at);
        break;
      case InputEvent::Kind::PointerUp:
        ui.PointerUp(engine, e.pointer, at);
        break;
      case InputEvent::Kind::KeyDown:
        break;
    }
  }
  for (const KeyAxis& k : kKeyAxes)
    engine.Driver().SetAxisSource(k.axis, "keyboard",
                                  static_cast<float>(platform.KeyHeld(k.positive)) -
                                      static_cast<float>(platform.KeyHeld(k.negative)));
  return true;
}

}  // namespace

int RunPlayWindow(const PlayOptions& options) {
  window::PlatformWindow platform;
  std::string error;
  if (!platform.Open("Sitework", options.width, options.height, &error)) {
    std::cerr << "sitework play: " << error << '\n';
    return 2;
  }
  platform.SetIcon(ui::DrawAppIcon(64), 64);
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
  bool ready = false;
  if (!options.setup.empty())
    ready = engine.LoadBuildOrder(&error) && window::RunSetupScript(engine, options.setup, &error);
  else
    ready =
        options.scene.empty() ? engine.Boot(&error) : engine.LoadSceneNow(options.scene, &error);
  if (!ready) {
    std::cerr << "sitework play: " << error << '\n';
    return 2;
  }
  ui::UiLayer ui;
  if (!ui.Init(&error)) {
    std::cerr << "sitework play: " << error << '\n';
    return 2;
  }
#ifdef SW_WORLD_RENDERER
  render::WorldRenderer world;
  const bool worldReady = !options.noWorld && world.Init(error);
  if (!options.noWorld && !worldReady)
    std::cerr << "sitework play: the world cannot be drawn: " << error << '\n';
#endif
  Sound sound;
  if (!options.mute && !sound.Open(&error))
    std::cerr << "sitework play: " << error << " (silent)\n";

  int exitCode = 0;
  window::FrameProfile profile;
  size_t urlsOpened = engine.OpenedUrls().size();
  double last = platform.Now();
  std::vector<InputEvent> events;
  for (int frame = 1;; ++frame) {
    events.clear();
    platform.PollEvents(events);
    if (!HandleEvents(events, platform, ui, engine)) break;

    const double now = platform.Now();
    float dt = static_cast<float>(now - last);
    last = now;
    if (options.frames > 0) dt = 1.0f / 60.0f;  // a recorded run is reproducible
    profile.Begin();
    engine.Frame(std::min(dt, 0.1f));
    sound.Update(engine);
    profile.End(window::FrameProfile::Logic);

    // Links the game opens go to the system browser; the engine has already logged them.
    const auto& urls = engine.OpenedUrls();
    for (; urlsOpened < urls.size(); ++urlsOpened)
      if (!platform.OpenUrl(urls[urlsOpened]))
        std::cerr << "sitework play: no browser opened " << urls[urlsOpened] << '\n';

    int width = 0, height = 0;
    platform.DrawableSize(width, height);
    profile.Begin();
    ui.Collect(engine);
    profile.End(window::FrameProfile::Ui);
    profile.Begin();
#ifdef SW_WORLD_RENDERER
    // Behind a full-screen backdrop (the menus) the world would not be seen.
    if (worldReady && !ui.HidesWorld())
      world.Draw(engine, width, height);
    else
      ClearToSky(width, height);
#else
    ClearToSky(width, height);
#endif
    profile.End(window::FrameProfile::World);
    profile.Begin();
    // A recorded run animates on game time, so its pictures are the same every time.
    const double uiTime = options.frames > 0 ? engine.UnscaledTime() : platform.Now();
    ui.Draw(engine, width, height, uiTime);
    window::DrawAdOverlays(engine.AdsNetwork(), ui.Paint(), ui.FramebufferFit(), width, height,
                           engine.UnscaledTime());
    ui.End();
    profile.End(window::FrameProfile::Ui);
    profile.EndFrame();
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
  ui.ReleaseAll(engine);
  if (options.profile) std::cerr << profile.Report();
  return exitCode;
}

}  // namespace sw
