#include "app/window/PlayWindow.h"

#include <GLES3/gl3.h>

#include "app/GameRegistry.h"
#include "app/Scenario.h"
#include "app/ScenarioArgs.h"
#include "app/ScenarioRecorder.h"
#include "app/window/AdOverlay.h"
#include "app/window/FrameProfile.h"
#include "app/window/KeyBindings.h"
#include "app/window/Screenshot.h"
#include "app/window/SetupScript.h"
#include "app/window/TestClock.h"
#include "app/window/audio/Mixer.h"
#include "app/window/audio/SoundDirector.h"
#include "app/window/platform/AudioDevice.h"
#include "app/window/platform/PlatformWindow.h"
#include "app/window/ui/AppIcon.h"
#include "app/window/ui/UiLayer.h"
#include "engine/Engine.h"
#include "engine/InputMap.h"
#include "engine/InputState.h"
#include "engine/SceneLoader.h"
#include "engine/ads/SimulatedAds.h"

#include "app/window/render/DynamicResolution.h"
#include "app/window/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

namespace sw {
namespace {

using window::InputEvent;
// One frame of game time when frames are counted rather than timed.
constexpr float kFixedStep = 1.0f / 60.0f;
// The longest a frame of the wall clock counts as (a stall, a machine below 10 frames a second):
// the game then runs slower than the clock instead of jumping ahead. (The engine's own bound is
// another: how many physics steps one frame may catch up on, whatever its length.)
constexpr float kLongestFrame = 0.1f;
// Frames a harness's clock runs between two looks at the window's events.
constexpr int kMostFramesPerStep = 60;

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
    if (!director) return;
    device.Locked([&] { director->Update(engine, mixer); });
    device.Feed();
  }
  void SetPaused(bool paused) {
    if (director) device.SetPaused(paused);
  }
};

// Platform events to the UI layer or the engine.
bool HandleEvents(const std::vector<InputEvent>& events, window::PlatformWindow& platform,
                  ui::UiLayer& ui, window::KeyBindings& keys, Engine& engine,
                  const ui::Insets& safeArea) {
  int winW = 1, winH = 1;
  platform.WindowSize(winW, winH);
  ui.SetWindowSize(winW, winH, safeArea);
  const double now = platform.Now();
  // An advertisement on screen covers the game: it takes every press, once it has been in front
  // long enough to be seen. A press that went down before it opened keeps its element, so a
  // dialog's button released under the advertisement still clicks.
  const bool adOpen = window::AdTakesPresses(engine.AdsNetwork(), engine.UnscaledTime());
  for (const InputEvent& e : events) {
    const Vec2 at(e.x, e.y);
    switch (e.kind) {
      case InputEvent::Kind::Quit:
        return false;
      case InputEvent::Kind::PointerDown:
        if (adOpen) break;
        // A press no UI element takes is a tap on the 3D view, which spans the whole window at
        // the window's own aspect.
        if (!ui.PointerDown(engine, e.pointer, at, now))
          engine.Driver().QueuePointerDown(
              ui::ScreenFit::For(static_cast<float>(winW), static_cast<float>(winH))
                  .ToReference(at));
        break;
      case InputEvent::Kind::PointerMove:
        ui.PointerMove(engine, e.pointer, at);
        break;
      case InputEvent::Kind::PointerUp:
        ui.PointerUp(engine, e.pointer, at);
        break;
      case InputEvent::Kind::KeyDown:
        if (!adOpen) keys.KeyDown(e.key, engine);
        break;
    }
  }
  keys.Update(platform, engine);
  return true;
}

// Counts the pointer events a test clock reports, so its harness knows the game saw its input.
void CountPointerEvents(const std::vector<InputEvent>& events, window::TestClockStatus& status) {
  for (const InputEvent& e : events) {
    if (e.kind == InputEvent::Kind::PointerDown) ++status.downs;
    if (e.kind == InputEvent::Kind::PointerUp) ++status.ups;
    if (e.kind == InputEvent::Kind::PointerMove) ++status.moves;
  }
}

}  // namespace

struct PlaySession::State {
  explicit State(const PlayOptions& o) : options(o) {}

  PlayOptions options;
  window::PlatformWindow platform;
  std::unique_ptr<Engine> engine;
  ui::UiLayer ui;
  window::KeyBindings keys;
  render::WorldRenderer world;
  render::DynamicResolution resolution;
  bool worldReady = false;
  Sound sound;
  int exitCode = 0;
  window::FrameProfile profile;
  size_t urlsOpened = 0;
  double last = 0;
  std::vector<InputEvent> events;
  int frame = 0;
  std::unique_ptr<ScenarioRecorder> recorder;
  window::TestClockStatus clock;  // what a test clock is told
  bool pictureCurrent = false;    // the window shows the game as it is now
  bool backgrounded = false;      // out of sight: the game is held and silent
  ui::Insets safeArea;            // window units
};

PlaySession::PlaySession(std::unique_ptr<State> state) : mState(std::move(state)) {}
PlaySession::~PlaySession() = default;

std::unique_ptr<PlaySession> PlaySession::Start(const PlayOptions& options, int* exitCode) {
  auto s = std::make_unique<State>(options);
  *exitCode = 2;
  std::string error;
  if (!s->platform.Open("Sitework", options.width, options.height, &error, !options.unpaced)) {
    std::cerr << "sitework play: " << error << '\n';
    return nullptr;
  }
  s->platform.SetIcon(ui::DrawAppIcon(64), 64);
  RegisterGameScripts();
  EngineConfig config;
  config.contentDir = options.contentDir;
  config.dataDir = options.dataDir;
  s->engine = std::make_unique<Engine>(config);
  Engine& engine = *s->engine;
  engine.SetMessageSink([](const std::string& m) { std::cerr << m << '\n'; });
  if (engine.SettingsInUseElsewhere()) return nullptr;  // the store has said why
  engine.SetLogSink([](const LogLine& l) {
    std::printf("%.3f %s\n", l.time, l.text.c_str());
    std::fflush(stdout);
  });
  if (!options.record.empty()) {
    s->recorder = ScenarioRecorder::Open(options.record, &error);
    if (!s->recorder) {
      std::cerr << "sitework play: " << error << '\n';
      return nullptr;
    }
    // The recording opens the session as this window does: the setup's own commands, or the
    // scene it starts on.
    std::vector<std::string> start;
    if (!options.setup.empty())
      ReadScenarioLines(options.setup, &start);
    else
      start.push_back(options.scene.empty() ? "boot" : "load " + Quoted(options.scene));
    s->recorder->Begin(engine, start);
  }
  bool ready = false;
  if (!options.setup.empty())
    ready = engine.LoadBuildOrder(&error) && window::RunSetupScript(engine, options.setup, &error);
  else
    ready =
        options.scene.empty() ? engine.Boot(&error) : engine.LoadSceneNow(options.scene, &error);
  if (!ready) {
    std::cerr << "sitework play: " << error << '\n';
    return nullptr;
  }
  InputMap inputMap;
  LoadError mapError;
  if (!LoadInputMap(options.contentDir, &inputMap, &mapError) ||
      !s->keys.Init(inputMap, s->platform, &error)) {
    std::cerr << "sitework play: " << (mapError.message.empty() ? error : mapError.ToString())
              << '\n';
    return nullptr;
  }
  if (!s->ui.Init(&error)) {
    std::cerr << "sitework play: " << error << '\n';
    return nullptr;
  }
  s->worldReady =
      !options.noWorld &&
      s->world.Init(error, options.shadowMapSize > 0 ? options.shadowMapSize
                                                     : render::WorldRenderer::kShadowSize);
  if (!options.noWorld && !s->worldReady)
    std::cerr << "sitework play: the world cannot be drawn: " << error << '\n';
  if (!options.mute && !s->sound.Open(&error))
    std::cerr << "sitework play: " << error << " (silent)\n";
  s->urlsOpened = engine.OpenedUrls().size();
  if (s->recorder) engine.SetInputObserver(s->recorder.get());
  s->last = s->platform.Now();
  *exitCode = 0;
  return std::unique_ptr<PlaySession>(new PlaySession(std::move(s)));
}

bool PlaySession::Step() {
  State& s = *mState;
  Engine& engine = *s.engine;
  const PlayOptions& options = s.options;
  ++s.frame;
  s.events.clear();
  s.platform.PollEvents(s.events);
  window::TestClockLink* testClock = options.testClock.get();
  if (testClock) CountPointerEvents(s.events, s.clock);
  if (!HandleEvents(s.events, s.platform, s.ui, s.keys, engine, s.safeArea)) return false;

  const double now = s.platform.Now();
  float dt = static_cast<float>(now - s.last);
  s.last = now;
  // Out of sight (minimised), the game is held and silent, as a phone holds an app in the
  // background; it goes on where it was when the window comes back.
  s.clock.inSight = s.platform.InSight();
  if (!s.clock.inSight) {
    if (!s.backgrounded) s.sound.SetPaused(true);
    s.backgrounded = true;
    if (testClock) testClock->Report(s.clock);
    s.platform.Idle();
    return true;
  }
  if (s.backgrounded) {
    s.sound.SetPaused(false);
    s.backgrounded = false;
    dt = 0;
  }
  s.profile.Begin();
  int ran = 0;
  // Read once a frame: the harness may raise it at any time, and the next frame sees that.
  const long allowed = testClock ? testClock->AllowedFrames() : 0;
  if (testClock) {
    // The harness's frames run as fast as the machine allows and are drawn once the game has
    // caught up with them: the harness acts only on a held game, whose picture is current.
    for (; s.clock.frame < allowed && ran < kMostFramesPerStep; ++ran, ++s.clock.frame)
      engine.Frame(kFixedStep);
  } else {
    // A recorded run is reproducible: every frame is 1/60 s of game time.
    engine.Frame(options.frames > 0 ? kFixedStep : std::min(dt, kLongestFrame));
    ran = 1;
  }
  s.sound.Update(engine);
  s.profile.End(window::FrameProfile::Logic);
  // Links the game opens go to the system browser; the engine has already logged them.
  const auto& urls = engine.OpenedUrls();
  for (; s.urlsOpened < urls.size(); ++s.urlsOpened)
    if (!s.platform.OpenUrl(urls[s.urlsOpened]))
      std::cerr << "sitework play: no browser opened " << urls[s.urlsOpened] << '\n';

  if (testClock &&
      (s.clock.frame < allowed || (ran == 0 && s.events.empty() && s.pictureCurrent))) {
    // Still catching up, or held with nothing new to show: the window keeps its picture.
    if (ran == 0) s.platform.Idle();
    return !engine.QuitRequested();
  }

  int width = 0, height = 0;
  s.platform.DrawableSize(width, height);
  s.profile.Begin();
  s.ui.Collect(engine);
  s.profile.End(window::FrameProfile::Ui);
  s.profile.Begin();
  // Behind a full-screen backdrop (the menus) the world would not be seen.
  if (s.worldReady && !s.ui.HidesWorld())
    s.world.Draw(engine, width, height,
                 options.adaptiveResolution ? s.resolution.Next(s.platform.Now()) : 1.0f);
  else
    ClearToSky(width, height);
  s.profile.End(window::FrameProfile::World);
  s.profile.Begin();
  // A recorded run animates on game time, so its pictures are the same every time.
  const double uiTime = options.frames > 0 || testClock ? engine.UnscaledTime() : s.platform.Now();
  s.ui.Draw(engine, width, height, uiTime);
  window::DrawAdOverlays(engine.AdsNetwork(), s.ui.Paint(), s.ui.Screen(), s.ui.FramebufferFit(),
                         width, height, engine.UnscaledTime());
  s.ui.End();
  s.profile.End(window::FrameProfile::Ui);
  s.profile.EndFrame();
  if (options.frames > 0 && s.frame >= options.frames) {
    if (!options.screenshot.empty() && !window::SaveScreenshot(options.screenshot, width, height)) {
      std::cerr << "sitework play: cannot write " << options.screenshot << '\n';
      s.exitCode = 1;
    }
    return false;
  }
  s.platform.Present();
  s.pictureCurrent = true;
  // Told after the picture shows, so a harness that sees a frame can take its screenshot.
  if (testClock) testClock->Report(s.clock);
  return !engine.QuitRequested();
}

std::string PlaySession::Recording() const {
  return mState->recorder ? mState->recorder->Snapshot(*mState->engine) : std::string();
}

bool PlaySession::TimeStopped() const { return mState->engine->TimeScale() <= 0.0f; }

float PlaySession::WorldScale() const { return mState->resolution.Scale(); }

void PlaySession::SetSafeArea(float left, float top, float right, float bottom) {
  // Insets are never negative, and together never more than the window.
  const auto clean = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 4096.0f) : 0.0f; };
  mState->safeArea = {clean(left), clean(top), clean(right), clean(bottom)};
}

void PlaySession::Resume() { mState->last = mState->platform.Now() - kFixedStep; }

int PlaySession::Finish() {
  State& s = *mState;
  s.ui.ReleaseAll(*s.engine);
  if (s.recorder) s.recorder->Finish(*s.engine);
  if (s.options.profile) std::cerr << s.profile.Report();
  return s.exitCode;
}

int RunPlayWindow(const PlayOptions& options) {
  int exitCode = 0;
  std::unique_ptr<PlaySession> session = PlaySession::Start(options, &exitCode);
  if (!session) return exitCode;
  while (session->Step()) {
  }
  return session->Finish();
}

}  // namespace sw
