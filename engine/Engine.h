#pragma once
// The reference host: owns the scenes, runs the frame loop and the services. One Engine runs at a
// time (it registers itself as `host()`); tests build one per test, headless.
//
// One frame, in order:
//   1. input for this frame (driver state, queued UI events), between-frame pumps (ads, web)
//   2. OnStart of scripts that became active since the last frame
//   3. while the accumulator holds a 0.02 s step of scaled time: every active script's
//      OnPhysicsStep, one physics step, then the contacts of that step
//   4. every active script's OnFrame
//   5. routines and delayed calls that are due (scaled time)
//   6. every active script's OnAfterFrame, then the late systems (minimap, vehicle cameras)
//   7. deferred work: destroyed objects removed, a requested scene load carried out

#include "engine/Scene.h"
#include "engine/ScriptDispatch.h"
#include "host/Host.h"
#include "host/Reflect.h"
#include "host/Script.h"
#include "host/Services.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sw {

class Scheduler;
class SettingsFile;
class ScreenFadeState;
class InputState;
class TweenRunner;
class PhysicsWorld;
class SimulatedAds;
class HttpClient;
class Button;
class InputObserver;

struct EngineConfig {
  std::filesystem::path contentDir;  // folder of build.json and the scenes
  std::filesystem::path dataDir;     // folder of the settings store
  std::string packageId = "org.sitework.game";
  sw::Platform platform = sw::Platform::Other;
};

struct LogLine {
  double time = 0;  // unscaled seconds since start
  std::string text;
  // Printed by a routine that was taking the answer of the host's asynchronous work (a web
  // fetch): it depends on the network, not on the game's inputs.
  bool fromNetwork = false;
};

// One scene of the build order.
struct BuildEntry {
  std::string file;  // relative to the content folder
  std::string name;  // the scene's "name"
};

class Engine final : public Host {
 public:
  explicit Engine(EngineConfig config);
  ~Engine() override;

  // --- Content -------------------------------------------------------------------------------
  // Reads content/build.json and the names of its scenes. False with a message on error.
  bool LoadBuildOrder(std::string* error);
  const std::vector<BuildEntry>& BuildOrder() const { return mBuild; }
  const EngineConfig& Config() const { return mConfig; }

  // --- Scenes (driver side: take effect at once) ----------------------------------------------
  // Loads build position 0.
  bool Boot(std::string* error);
  bool LoadSceneNow(std::string_view name, std::string* error);
  bool LoadSceneNow(int buildIndex, std::string* error);
  // Replaces the active scene with one parsed from JSON text (tests); `file` names it in errors.
  bool LoadSceneFromJson(const std::string& json, std::string* error,
                         const std::string& file = "<inline>");
  // An empty scene (tests that build objects in code).
  Scene& NewEmptyScene(std::string name = "Test");
  Scene& ActiveScene() { return *mActive; }
  Scene& KeptScene() { return *mKept; }
  // Object at a path in the active scene, else in the kept scene.
  SceneObject* Find(std::string_view path) const;
  // A root object created in code in the active scene, activated at once.
  SceneObject& Spawn(std::string name, SceneObject* parent = nullptr);

  // --- Frames ---------------------------------------------------------------------------------
  // One frame of `dt` unscaled seconds, at once (the window's loop, which lives in real time).
  void Frame(float dt);
  // One headless frame of the current frame duration. While a web fetch is in flight it does not
  // end before that duration of real time has passed since the previous headless frame ended,
  // because the network lives in real time; with none in flight it runs at full speed.
  void StepFrame();
  // Headless frames of the current frame duration, `count` of them.
  void RunFrames(int count);
  // Headless frames of the current frame duration until `seconds` of unscaled time have passed.
  void RunSeconds(double seconds);
  float FrameDuration() const { return mFrameDuration; }
  void SetFrameDuration(float dt) { mFrameDuration = dt; }
  double UnscaledTime() const { return mUnscaledTime; }
  uint64_t FrameCount() const { return mFrameCount; }

  // --- Driver input ---------------------------------------------------------------------------
  InputState& Driver() { return *mInput; }
  // Presses a button as a real tap would: false with a reason when it cannot be pressed.
  bool Click(SceneObject& object, std::string* why);
  bool PointerDown(SceneObject& object, std::string* why);
  bool PointerUp(SceneObject& object, std::string* why);
  bool SetSlider(SceneObject& object, float value, std::string* why);
  // Holds a thumb stick's knob at `offset` (fractions of its radius, +y up), as a drag would;
  // letting go always reaches the stick, even if it was hidden meanwhile.
  bool DragStick(SceneObject& object, Vec2 offset, std::string* why);
  bool ReleaseStick(SceneObject& object, std::string* why);
  // Invokes a public operation of a script as a UI binding would.
  bool Call(SceneObject& object, std::string_view type, std::string_view op, const OpArg& arg,
            std::string* why);
  // Told of every input the driver gives the engine once taken, and of each frame's length
  // (null: nobody). The observer outlives its registration.
  void SetInputObserver(InputObserver* observer);
  // A routine resumes with (true) or is done with (false) the answer of asynchronous host work;
  // the log lines printed meanwhile are marked as coming from the network.
  void SetHandlingAnswer(bool handling) { mHandlingAnswer = handling; }
  // Runs the bindings of a button or pointer event (inside the callback guard).
  void InvokeBindings(const std::vector<struct Binding>& bindings, Component& source);

  // --- Observation ----------------------------------------------------------------------------
  const std::vector<LogLine>& LogLines() const { return mLog; }
  // Receives every game log line as it happens.
  void SetLogSink(std::function<void(const LogLine&)> sink) { mLogSink = std::move(sink); }
  // Receives engine messages (content errors, load errors, open-url, quit).
  // Messages raised before a sink is set (a damaged store found at start-up) are passed on to
  // the first sink.
  void SetMessageSink(std::function<void(const std::string&)> sink);
  void Message(const std::string& text);
  const std::vector<std::string>& OpenedUrls() const { return mOpenedUrls; }
  bool QuitRequested() const { return mQuitRequested; }
  const std::vector<std::string>& ContentErrors() const { return mContentErrors; }
  // Scene loads the game requested that could not be carried out.
  int FailedSceneLoads() const { return mFailedSceneLoads; }
  // Another run holds the data folder: the store said so, and the program should not go on.
  bool SettingsInUseElsewhere() const;

  // --- Engine internals shared with the systems ------------------------------------------------
  // Runs `body` inside the content-error guard for a callback of `component`; `what` names the
  // hook ("OnStart", "routine waitGameOver"). Returns false when the callback ended in an error.
  template <class F>
  bool Guard(Component* component, const char* what, F&& body) {
    try {
      body();
      return true;
    } catch (const std::exception& e) {
      ReportCallbackError(component, what, &e);
    } catch (...) {
      ReportCallbackError(component, what, nullptr);
    }
    return false;
  }
  // Logs a callback's error once: "content error: GameManager.pnPause is not wired on
  // /GameManager (OnStart)".
  void ReportCallbackError(Component* component, const char* what, const std::exception* error);
  // Calls `hook` on every active and enabled script of `object`, each inside the guard.
  void ForEachScript(SceneObject& object, const char* what,
                     const std::function<void(Script&)>& hook);
  Scheduler& Routines() { return *mScheduler; }
  PhysicsWorld& PhysicsSystem() { return *mPhysics; }
  SimulatedAds& AdsNetwork() { return *mAds; }
  // Runs every frame at step 1, before scripts (ads and web events are delivered here).
  void AddPump(std::function<void()> pump) { mPumps.push_back(std::move(pump)); }
  // Runs every frame after the scripts' after-frame handlers.
  void AddLateSystem(std::function<void()> system) { mLateSystems.push_back(std::move(system)); }
  // Every live component of a kind in the loaded scenes (active and kept).
  template <class F>
  void ForEachComponent(ComponentKind kind, F&& f) {
    // By index: a callback may add parts, which grows the list.
    for (Scene* scene : {mActive.get(), mKept.get()}) {
      const auto& list = scene->All(kind);
      for (size_t i = 0; i < list.size(); ++i)
        if (Component* c = list[i]) f(*c);
    }
  }
  // Object lifecycle hooks used by SceneObject and Component.
  void OnHierarchyActivation(SceneObject& object);
  void OnComponentEnabledChanged(Component& component);
  void OnAttached(Component& component);

  // --- Host -----------------------------------------------------------------------------------
  void Log(std::string_view line) override;
  float TimeScale() const override { return mTimeScale; }
  void SetTimeScale(float scale) override { mTimeScale = scale < 0 ? 0 : scale; }
  // Inside a physics step the frame time is the fixed step.
  float DeltaTime() const override { return mInPhysicsStep ? kFixedStep : mDeltaTime; }
  float SmoothDeltaTime() const override { return mSmoothDeltaTime; }
  float UnscaledDeltaTime() const override { return mUnscaledDeltaTime; }
  float FixedDeltaTime() const override { return kFixedStep; }
  double Time() const override { return mScaledTime; }
  void LoadScene(std::string_view name) override;
  void LoadScene(int buildIndex) override;
  int ActiveSceneBuildIndex() const override { return mActive->BuildIndex(); }
  std::string ActiveSceneName() const override { return mActive->Name(); }
  SceneObject& CreateObject(std::string name) override { return Spawn(std::move(name)); }
  void Destroy(SceneObject& object) override;
  void Destroy(Component& component) override;
  void KeepAcrossScenes(SceneObject& object) override;
  Component* FindFirst(bool (*matches)(const Component&)) override;
  void SetAudioPaused(bool paused) override { mAudioPaused = paused; }
  bool AudioPaused() const override { return mAudioPaused; }
  void OpenUrl(std::string_view url) override;
  void Quit() override;
  std::string PackageId() const override { return mConfig.packageId; }
  sw::Platform RunningPlatform() const override { return mConfig.platform; }
  SettingsStore& Settings() override;
  ScreenFade& Fade() override;
  InputAxes& Input() override;
  sw::Tweens& Tween() override;
  PhysicsQueries& Physics() override;
  AdsSdk& Ads() override;
  WebClient& Web() override;

  static constexpr float kFixedStep = 0.02f;

 private:
  struct PendingLoad {
    bool byName = false;
    std::string name;
    int index = -1;
  };

  bool ReplaceActiveScene(std::unique_ptr<Scene> scene, std::string* error);
  void UnloadActive();
  void RunStarts();
  void RunPhysicsSteps();
  void RunScripts(void (Script::*hook)(), const char* what);
  void RunDeferred();
  void DestroyObjectTree(SceneObject& object);
  void FireActivated(const std::vector<SceneObject*>& objects);
  void FireDeactivated(const std::vector<SceneObject*>& objects);
  void ActivateScript(Script& script);
  void TearDown(SceneObject& object);
  void RemoveComponent(Component& component);
  std::unique_ptr<Scene> ParseSceneFile(const BuildEntry& entry, int index, std::string* error);

  EngineConfig mConfig;
  std::vector<BuildEntry> mBuild;
  std::unique_ptr<Scene> mActive;
  std::unique_ptr<Scene> mKept;
  std::unique_ptr<Scheduler> mScheduler;
  std::unique_ptr<SettingsFile> mSettings;
  std::unique_ptr<ScreenFadeState> mFade;
  std::unique_ptr<InputState> mInput;
  InputObserver* mInputObserver = nullptr;
  bool mHandlingAnswer = false;
  std::unique_ptr<TweenRunner> mTweens;
  std::unique_ptr<PhysicsWorld> mPhysics;
  std::unique_ptr<SimulatedAds> mAds;
  std::unique_ptr<HttpClient> mWeb;
  std::vector<std::function<void()>> mPumps;
  std::vector<std::function<void()>> mLateSystems;

  float mFrameDuration = 1.0f / 60.0f;
  float mTimeScale = 1.0f;
  float mDeltaTime = 0.0f;
  float mSmoothDeltaTime = 0.0f;
  float mUnscaledDeltaTime = 0.0f;
  double mAccumulator = 0.0;
  double mScaledTime = 0.0;
  double mUnscaledTime = 0.0;
  uint64_t mFrameCount = 0;
  std::chrono::steady_clock::time_point mHeadlessFrameEnd{};  // real time; see StepFrame
  bool mInPhysicsStep = false;
  bool mAudioPaused = false;
  bool mQuitRequested = false;
  int mFailedSceneLoads = 0;
  std::optional<PendingLoad> mPendingLoad;
  std::vector<Ref<SceneObject>> mPendingDestroy;
  std::vector<Ref<Component>> mPendingDestroyComponents;
  std::vector<Ref<Script>> mStartQueue;
  ScriptDispatch mDispatch;

  std::vector<LogLine> mLog;
  std::vector<std::string> mOpenedUrls;
  std::vector<std::string> mContentErrors;
  std::set<std::string> mReported;
  std::function<void(const LogLine&)> mLogSink;
  std::function<void(const std::string&)> mMessageSink;
  std::vector<std::string> mEarlyMessages;
  Host* mPreviousHost = nullptr;
};

// The engine behind `host()`; tests and systems use it for driver access.
Engine& CurrentEngine();

}  // namespace sw
