/*
 * Runs the game: it owns the active scene, a second scene for objects kept across loads, the
 * subsystems around them and the frame that drives them. A scene is parsed in full, replaces the
 * active one and has its active flags set before scripts get OnCreate and OnEnable; OnStart
 * follows from a queue emptied during a frame. Flags on each script keep an event from firing
 * twice when several paths reach it. Destroy and LoadScene only record a request, which
 * RunDeferred carries out at the end of the frame.
 */
#include "engine/Engine.h"
#include "engine/InputObserver.h"

#include "engine/EngineAccess.h"
#include "engine/InputState.h"
#include "engine/SceneLoader.h"
#include "engine/Scheduler.h"
#include "engine/ScreenFadeState.h"
#include "engine/SettingsFile.h"
#include "engine/TweenRunner.h"
#include "engine/ads/SimulatedAds.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/web/HttpClient.h"
#include "host/Registry.h"

#include <thread>

namespace sw {
namespace {

// What host() and CurrentEngine() return. Engines nest: the constructor remembers the previous one
// and the destructor puts it back, so they must be destroyed in reverse order of creation.
Engine* gCurrent = nullptr;

// Physics steps one frame may run at most; a longer backlog is dropped rather than letting a
// slow frame cause slower ones.
constexpr int kMaxStepsPerFrame = 8;

}  // namespace

Host& host() {
  if (!gCurrent) throw std::logic_error("no engine is running");
  return *gCurrent;
}

Engine& CurrentEngine() {
  if (!gCurrent) throw std::logic_error("no engine is running");
  return *gCurrent;
}

void Log(std::string_view line) { host().Log(line); }

Engine::Engine(EngineConfig config) : mConfig(std::move(config)) {
  mPreviousHost = gCurrent;
  // Set before the parts are built, so that code run by their constructors already finds this
  // engine.
  gCurrent = this;
  mActive = std::make_unique<Scene>("Untitled", -1);
  mKept = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  mScheduler = std::make_unique<Scheduler>(*this);
  mSettings =
      std::make_unique<SettingsFile>(mConfig.dataDir, [this](const std::string& m) { Message(m); });
  mFade = std::make_unique<ScreenFadeState>();
  mInput = std::make_unique<InputState>();
  mTweens = std::make_unique<TweenRunner>(*this);
  mPhysics = std::make_unique<PhysicsWorld>(*this);
  mAds = std::make_unique<SimulatedAds>(*this);
  mWeb = std::make_unique<HttpClient>();
  AddPump([this] { mAds->Pump(); });
  AddPump([this] { mWeb->Pump(); });
}

Engine::~Engine() {
  // Routines and tweens refer to scripts and objects: end them first. The physics world goes
  // before the scenes so that nothing in it refers to freed parts.
  mScheduler->Clear();
  mTweens->Clear();
  mPhysics.reset();
  mActive.reset();
  mKept.reset();
  mWeb.reset();
  mAds.reset();
  // Restored last: destructors run by the resets above, such as that of a held AxisButton, still
  // call CurrentEngine().
  gCurrent = mPreviousHost == this ? nullptr : static_cast<Engine*>(mPreviousHost);
}

// --- Content ---------------------------------------------------------------------------------

bool Engine::LoadBuildOrder(std::string* error) {
  // The list is cleared first and again on failure, so it ends up complete or empty. An empty list
  // is what makes Boot and LoadSceneNow read it again.
  mBuild.clear();
  std::vector<std::string> files;
  LoadError listError;
  if (!ReadBuildList(mConfig.contentDir, &files, &listError)) {
    if (error) *error = listError.ToString();
    return false;
  }
  for (auto& file : files) {
    BuildEntry entry{std::move(file), {}};
    if (!ReadSceneName(mConfig.contentDir / entry.file, &entry.name, error)) {
      mBuild.clear();
      return false;
    }
    mBuild.push_back(std::move(entry));
  }
  return true;
}

// --- Scenes ----------------------------------------------------------------------------------

bool Engine::Boot(std::string* error) {
  if (mBuild.empty() && !LoadBuildOrder(error)) return false;
  return LoadSceneNow(0, error);
}

bool Engine::LoadSceneNow(std::string_view name, std::string* error) {
  if (mBuild.empty() && !LoadBuildOrder(error)) return false;
  // If two scenes share a name, the earlier one in the build order is loaded.
  for (size_t i = 0; i < mBuild.size(); ++i)
    if (mBuild[i].name == name) return LoadSceneNow(static_cast<int>(i), error);
  if (error) *error = "no scene named \"" + std::string(name) + "\" in the build order";
  return false;
}

bool Engine::LoadSceneNow(int buildIndex, std::string* error) {
  if (mBuild.empty() && !LoadBuildOrder(error)) return false;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(mBuild.size())) {
    if (error)
      *error = "build position " + std::to_string(buildIndex) + " is outside the build order of " +
               std::to_string(mBuild.size()) + " scenes";
    return false;
  }
  // Parsing finishes before the active scene is touched, so a file that cannot be loaded leaves
  // the running scene in place.
  auto scene = ParseSceneFile(mBuild[static_cast<size_t>(buildIndex)], buildIndex, error);
  if (!scene) return false;
  return ReplaceActiveScene(std::move(scene), error);
}

std::unique_ptr<Scene> Engine::ParseSceneFile(const BuildEntry& entry, int index,
                                              std::string* error) {
  LoadError loadError;
  auto scene =
      LoadSceneFile(mConfig.contentDir, entry.file, index, ComponentRegistry::Global(), &loadError);
  if (!scene && error) *error = loadError.ToString();
  return scene;
}

bool Engine::LoadSceneFromJson(const std::string& json, std::string* error,
                               const std::string& file) {
  LoadError loadError;
  auto scene =
      LoadSceneJson(json, file, mConfig.contentDir, -1, ComponentRegistry::Global(), &loadError);
  if (!scene) {
    if (error) *error = loadError.ToString();
    return false;
  }
  return ReplaceActiveScene(std::move(scene), error);
}

// The returned reference lasts only until the active scene is next replaced.
Scene& Engine::NewEmptyScene(std::string name) {
  ReplaceActiveScene(std::make_unique<Scene>(std::move(name), -1), nullptr);
  return *mActive;
}

bool Engine::ReplaceActiveScene(std::unique_ptr<Scene> scene, std::string*) {
  UnloadActive();
  mActive = std::move(scene);
  std::vector<SceneObject*> roots;
  for (const auto& root : mActive->Roots()) {
    EngineAccess::SetScene(*root, mActive.get());
    roots.push_back(root.get());
  }
  // Mark the whole scene first, then run the create and enable events in scene order.
  std::vector<SceneObject*> changed;
  // Sets the flag on every object, not just on changed ones, since the scene is new. An object is
  // active only if its parents are: under a switched-off parent, a child that is itself on is
  // marked inactive and gets no events.
  std::function<void(SceneObject&, bool)> mark = [&](SceneObject& o, bool parentActive) {
    const bool active = o.ActiveSelf() && parentActive;
    EngineAccess::SetActiveInHierarchy(o, active);
    if (active) changed.push_back(&o);
    for (const auto& child : o.Children()) mark(*child, active);
  };
  for (SceneObject* root : roots) mark(*root, true);
  FireActivated(changed);
  return true;
}

// The handlers run over all the trees while the scene still exists, and only then is it freed.
// Physics is told after that.
void Engine::UnloadActive() {
  if (!mActive) return;
  for (const auto& root : mActive->Roots()) TearDown(*root);
  mPendingDestroy.clear();
  mPendingDestroyComponents.clear();
  mActive.reset();
  mPhysics->OnSceneUnloaded();
  mKept->Compact();
}

// Handles an object's own scripts before its children. The sizes are read anew on each pass
// because a handler may add parts. A script that was never created gets no OnDestroy.
void Engine::TearDown(SceneObject& object) {
  for (size_t i = 0; i < object.Components().size(); ++i) {
    auto* script = dynamic_cast<Script*>(object.Components()[i].get());
    if (!script) continue;
    if (EngineAccess::EnabledSeen(*script)) {
      // Cleared before the call, so a handler that disables its own script does not trigger a
      // second OnDisable.
      EngineAccess::EnabledSeen(*script) = false;
      Guard(script, "OnDisable", [&] { script->OnDisable(); });
    }
    mScheduler->StopRoutines(*script);
    if (EngineAccess::Created(*script)) Guard(script, "OnDestroy", [&] { script->OnDestroy(); });
  }
  for (size_t i = 0; i < object.Children().size(); ++i) TearDown(*object.Children()[i]);
}

SceneObject* Engine::Find(std::string_view path) const {
  // The active scene is searched first, so its object hides a kept one with the same path.
  if (SceneObject* o = mActive->Find(path)) return o;
  return mKept->Find(path);
}

SceneObject& Engine::Spawn(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(std::move(name));
  SceneObject& o = *object;
  if (parent) {
    EngineAccess::AddChild(*parent, std::move(object));
    EngineAccess::SetScene(o, parent->OwnerScene() ? parent->OwnerScene() : mActive.get());
  } else {
    mActive->AddRoot(std::move(object));
    EngineAccess::SetScene(o, mActive.get());
  }
  // Called once the object has its parent and scene, because the result depends on the parent's
  // state. Scripts attached later get their events through OnAttached.
  OnHierarchyActivation(o);
  return o;
}

// --- Activation events -------------------------------------------------------------------------

void Engine::OnHierarchyActivation(SceneObject& object) {
  const bool parentActive = object.Parent() ? object.Parent()->ActiveInHierarchy() : true;
  const bool active = object.ActiveSelf() && parentActive;
  // Nothing changes when, for example, an object is switched on under an inactive parent: its
  // effective state stays off, and no handler runs.
  if (active == object.ActiveInHierarchy()) return;
  std::vector<SceneObject*> changed;
  std::function<void(SceneObject&, bool)> mark = [&](SceneObject& o, bool parentOn) {
    const bool on = o.ActiveSelf() && parentOn;
    // An unchanged object ends the descent, as its children depend on it: a child that is switched
    // off itself keeps its whole subtree off when the parent comes on.
    if (on == o.ActiveInHierarchy()) return;
    EngineAccess::SetActiveInHierarchy(o, on);
    changed.push_back(&o);
    for (const auto& child : o.Children()) mark(*child, on);
  };
  // All flags are set before any handler runs, so handlers see the final state of the whole tree.
  mark(object, parentActive);
  if (active)
    FireActivated(changed);
  else
    FireDeactivated(changed);
}

void Engine::FireActivated(const std::vector<SceneObject*>& objects) {
  // Handlers may remove objects that are still to come; a Ref then reads as null where a plain
  // pointer would dangle.
  std::vector<Ref<SceneObject>> refs(objects.begin(), objects.end());
  for (auto& ref : refs) {
    SceneObject* o = ref.Get();
    if (!o || !o->ActiveInHierarchy()) continue;  // switched off again by an earlier handler
    for (size_t i = 0; i < o->Components().size(); ++i) {
      if (!ref || !o->ActiveInHierarchy()) break;
      if (auto* script = dynamic_cast<Script*>(o->Components()[i].get())) ActivateScript(*script);
    }
  }
}

// Reached from scene loads, activation, enabling and attaching, so it must tolerate repeated
// calls. OnCreate needs only an active object, while OnEnable also needs the script to be enabled.
void Engine::ActivateScript(Script& script) {
  Ref<Script> self(script);
  if (!EngineAccess::Created(script)) {
    // Set before the call, so that OnCreate enabling its own script does not run OnCreate again.
    EngineAccess::Created(script) = true;
    Guard(&script, "OnCreate", [&] { script.OnCreate(); });
  }
  // OnCreate may have removed, disabled or already enabled the script, so its state is read again.
  // A script that disables itself there gets no OnEnable and no place in the start queue.
  if (!self || !script.ActiveAndEnabled() || EngineAccess::EnabledSeen(script)) return;
  EngineAccess::EnabledSeen(script) = true;
  Guard(&script, "OnEnable", [&] { script.OnEnable(); });
  // A script disabled and enabled again before its start is queued once, and one that has started
  // is not queued again.
  if (self && !EngineAccess::Started(script) && !EngineAccess::StartQueued(script)) {
    EngineAccess::StartQueued(script) = true;
    mStartQueue.push_back(self);
  }
}

void Engine::FireDeactivated(const std::vector<SceneObject*>& objects) {
  std::vector<Ref<SceneObject>> refs(objects.begin(), objects.end());
  for (auto& ref : refs) {
    SceneObject* o = ref.Get();
    if (!o || o->ActiveInHierarchy()) continue;
    for (size_t i = 0; i < o->Components().size(); ++i) {
      auto* script = dynamic_cast<Script*>(o->Components()[i].get());
      if (!script) continue;
      // Routines end when the object goes inactive, even those of a disabled script. Disabling
      // just the script, in OnComponentEnabledChanged, leaves them running.
      mScheduler->StopRoutines(*script);
      if (EngineAccess::EnabledSeen(*script)) {
        EngineAccess::EnabledSeen(*script) = false;
        Guard(script, "OnDisable", [&] { script->OnDisable(); });
      }
      if (!ref) break;
    }
  }
}

void Engine::OnComponentEnabledChanged(Component& component) {
  auto* script = dynamic_cast<Script*>(&component);
  if (!script || !component.HasOwner() || !component.Owner().ActiveInHierarchy()) return;
  if (component.Enabled()) {
    ActivateScript(*script);
  } else if (EngineAccess::EnabledSeen(*script)) {
    EngineAccess::EnabledSeen(*script) = false;
    Guard(script, "OnDisable", [&] { script->OnDisable(); });
  }
}

// On an inactive object nothing happens yet: FireActivated reaches the script when the object
// comes on.
void Engine::OnAttached(Component& component) {
  auto* script = dynamic_cast<Script*>(&component);
  if (script && component.Owner().ActiveInHierarchy()) ActivateScript(*script);
}

// --- Frames ------------------------------------------------------------------------------------

void Engine::StepFrame() {
  Frame(mFrameDuration);
  using Clock = std::chrono::steady_clock;
  // Frames normally run back to back, but while a web request is in flight they are paced to real
  // time. With a frame duration of 0.02 s, a frame that ends 0.005 s after the previous end waits
  // 0.015 s. The first frame has no earlier end to measure from.
  if (mWeb->InFlight() > 0 && mHeadlessFrameEnd != Clock::time_point{}) {
    const auto due = mHeadlessFrameEnd + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(mFrameDuration));
    std::this_thread::sleep_until(due);
  }
  mHeadlessFrameEnd = Clock::now();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) StepFrame();
}

void Engine::RunSeconds(double seconds) {
  // The slack stops rounding from adding a frame: if ten frames of 0.1 s sum to 0.9999999999, a
  // run of one second is over.
  const double end = mUnscaledTime + seconds - 1e-9;
  while (mUnscaledTime < end) StepFrame();
}

void Engine::Frame(float dt) {
  // Written as a negation so that NaN is caught along with negative values.
  if (!(dt >= 0)) dt = 0;
  if (mInputObserver) mInputObserver->FrameStarting(dt);
  ++mFrameCount;
  mUnscaledDeltaTime = dt;
  mUnscaledTime += dt;
  // A time scale of 0 stops scaled time, and with it physics steps and tweens, while unscaled time
  // goes on.
  mDeltaTime = dt * mTimeScale;
  mScaledTime += mDeltaTime;
  // The first frame seeds the average, and later ones move it a fifth of the way: from 0.020 with
  // a new delta of 0.030 it becomes 0.022.
  mSmoothDeltaTime =
      mFrameCount == 1 ? mDeltaTime : mSmoothDeltaTime + 0.2f * (mDeltaTime - mSmoothDeltaTime);

  // 1. input and the events that arrived between frames
  mInput->BeginFrame();
  // Ads and web answers are delivered here, before any script handler of this frame.
  for (auto& pump : mPumps) Guard(nullptr, "between-frame events", pump);
  mFade->Advance(mDeltaTime);
  // 2. first-frame handlers
  RunStarts();
  // 3. physics
  RunPhysicsSteps();
  // 4. per-frame handlers
  RunScripts(&Script::OnFrame, "OnFrame");
  // 5. routines, delayed calls, tweens
  mScheduler->RunDue();
  mTweens->Advance(mDeltaTime);
  // 6. after-frame handlers and late systems
  RunScripts(&Script::OnAfterFrame, "OnAfterFrame");
  for (auto& system : mLateSystems) Guard(nullptr, "late system", system);
  // 7. deferred work
  RunDeferred();
  mInput->EndFrame();
}

void Engine::RunStarts() {
  // The size is read on each pass, so a script that becomes active during another's OnStart starts
  // in the same run.
  for (size_t i = 0; i < mStartQueue.size(); ++i) {
    Script* script = mStartQueue[i].Get();
    if (!script) continue;
    // Cleared before the tests below: a script skipped for being inactive can then be queued again
    // when it is next enabled.
    EngineAccess::StartQueued(*script) = false;
    if (EngineAccess::Started(*script) || !script->ActiveAndEnabled()) continue;
    EngineAccess::Started(*script) = true;
    mDispatch.Invalidate();
    Guard(script, "OnStart", [&] { script->OnStart(); });
  }
  mStartQueue.clear();
}

void Engine::RunPhysicsSteps() {
  mAccumulator += mDeltaTime;
  int steps = 0;
  // Time left over carries into the next frame: with a step of 0.02 s and 0.05 s gathered, two
  // steps run and 0.01 s stays. The tolerance lets a sum that rounding left just short still count
  // as a step.
  while (mAccumulator + 1e-7 >= kFixedStep) {
    // Reached when a ninth step is due; the whole backlog is dropped, not only that step.
    if (steps == kMaxStepsPerFrame) {
      mAccumulator = 0;
      break;
    }
    mAccumulator -= kFixedStep;
    ++steps;
    // A script switched on by an earlier step of this frame starts before it can hear a contact:
    // an entry never reaches a script that has not started, and none is lost.
    RunStarts();
    mInPhysicsStep = true;
    RunScripts(&Script::OnPhysicsStep, "OnPhysicsStep");
    mPhysics->Step(kFixedStep);
    mPhysics->DeliverContacts();
    mInPhysicsStep = false;
  }
}

void Engine::RunScripts(void (Script::*hook)(), const char* what) {
  mDispatch.Run(*mKept, *mActive, [this, hook, what](Script& script) {
    Guard(&script, what, [&script, hook] { (script.*hook)(); });
  });
}

void Engine::ForEachScript(SceneObject& object, const char* what,
                           const std::function<void(Script&)>& hook) {
  Ref<SceneObject> ref(object);
  // The Ref is tested before the object is touched, because the hook may have freed it. Scripts
  // that have not started are passed over.
  for (size_t i = 0; ref && i < object.Components().size(); ++i) {
    auto* script = dynamic_cast<Script*>(object.Components()[i].get());
    if (!script || !EngineAccess::Started(*script) || !script->ActiveAndEnabled()) continue;
    Guard(script, what, [&] { hook(*script); });
  }
}

// --- Destruction and deferred work ---------------------------------------------------------------

void Engine::Destroy(SceneObject& object) {
  // The mark makes a second request harmless and hides the object from FindFirst until RunDeferred
  // frees it.
  if (EngineAccess::DestroyPending(object)) return;
  EngineAccess::MarkDestroyPending(object);
  mPendingDestroy.emplace_back(object);
}

// Components carry no mark, so one may be listed twice; the second Ref is null by the time it is
// read.
void Engine::Destroy(Component& component) { mPendingDestroyComponents.emplace_back(component); }

void Engine::RemoveComponent(Component& component) {
  if (!component.HasOwner()) return;
  SceneObject& owner = component.Owner();
  if (auto* script = dynamic_cast<Script*>(&component)) {
    if (EngineAccess::EnabledSeen(*script)) {
      EngineAccess::EnabledSeen(*script) = false;
      Guard(script, "OnDisable", [&] { script->OnDisable(); });
    }
    mScheduler->StopRoutines(*script);
    if (EngineAccess::Created(*script)) Guard(script, "OnDestroy", [&] { script->OnDestroy(); });
  }
  // Must precede the erase below, which frees the component: the scene's lists hold plain pointers
  // to it.
  if (owner.OwnerScene()) owner.OwnerScene()->Unregister(component);
  auto& list = EngineAccess::Components(owner);
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &component) {
      list.erase(it);
      break;
    }
}

void Engine::DestroyObjectTree(SceneObject& object) {
  Ref<SceneObject> ref(object);
  TearDown(object);
  if (!ref) return;
  // Read before SetScene clears it, as a root is detached through its scene.
  Scene* scene = object.OwnerScene();
  EngineAccess::SetScene(object, nullptr);
  if (SceneObject* parent = object.Parent()) {
    auto& siblings = EngineAccess::Children(*parent);
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
      if (it->get() == &object) {
        // Frees the object and everything under it, so `object` must not be used after this.
        siblings.erase(it);
        break;
      }
  } else if (scene) {
    scene->DetachRoot(object);  // the returned owner frees the object here
  }
}

void Engine::RunDeferred() {
  // An OnDestroy handler may ask for more destruction, so this repeats until both lists are empty.
  // Each list is moved out first, so new requests do not grow the one being walked.
  while (!mPendingDestroy.empty() || !mPendingDestroyComponents.empty()) {
    auto components = std::move(mPendingDestroyComponents);
    mPendingDestroyComponents.clear();
    for (auto& c : components)
      if (Component* component = c.Get()) RemoveComponent(*component);
    auto objects = std::move(mPendingDestroy);
    mPendingDestroy.clear();
    for (auto& o : objects)
      if (SceneObject* object = o.Get()) DestroyObjectTree(*object);
  }
  mActive->Compact();
  mKept->Compact();

  if (mPendingLoad) {
    // Copied and cleared before loading, so a LoadScene call made by the new scene's OnCreate
    // survives and is carried out at the end of a later frame.
    PendingLoad load = *mPendingLoad;
    mPendingLoad.reset();
    std::string error;
    const bool ok =
        load.byName ? LoadSceneNow(load.name, &error) : LoadSceneNow(load.index, &error);
    if (!ok) ++mFailedSceneLoads;
    if (!ok)
      Message("cannot load scene " +
              (load.byName ? "\"" + load.name + "\"" : std::to_string(load.index)) + ": " + error);
  }
}

// --- Host ----------------------------------------------------------------------------------------

void Engine::Log(std::string_view line) {
  mLog.push_back(LogLine{mUnscaledTime, std::string(line), mHandlingAnswer});
  if (mLogSink) mLogSink(mLog.back());
}

void Engine::Message(const std::string& text) {
  if (mMessageSink)
    mMessageSink(text);
  else
    mEarlyMessages.push_back(text);
}

void Engine::SetMessageSink(std::function<void(const std::string&)> sink) {
  mMessageSink = std::move(sink);
  // Held messages stay queued while there is no sink; the first real sink gets them in order,
  // once.
  if (!mMessageSink) return;
  for (const auto& m : mEarlyMessages) mMessageSink(m);
  mEarlyMessages.clear();
}

// Builds one line naming the script, its path and the handler. A null `error` stands for an
// exception that is not a std::exception. A ContentError with a field reads like "content error:
// Type.message on path (OnStart)".
void Engine::ReportCallbackError(Component* component, const char* what,
                                 const std::exception* error) {
  const auto* content = dynamic_cast<const ContentError*>(error);
  const std::string message = error ? error->what() : "unknown exception";
  const std::string type = component ? component->TypeName() : "";
  const std::string path =
      component && component->HasOwner() ? component->Owner().Path() : std::string();
  std::string line = content ? "content error: " : "error: ";
  if (!component) {
    line += std::string("in ") + what + ": " + message;
  } else if (content && !content->Field().empty()) {
    line += type + "." + message + " on " + path + " (" + what + ")";
  } else {
    line += type + " on " + path + " (" + what + "): " + message;
  }
  // An identical line is reported once, so a handler that fails the same way on every frame gives
  // a single message.
  if (mReported.insert(line).second) {
    mContentErrors.push_back(line);
    Message(line);
  }
}

void Engine::LoadScene(std::string_view name) {
  // One request is held: if two scenes are asked for in a frame, the later call wins.
  mPendingLoad = PendingLoad{true, std::string(name), -1};
}

void Engine::LoadScene(int buildIndex) { mPendingLoad = PendingLoad{false, {}, buildIndex}; }

// Moves the whole tree of `object`, starting at its root, so parents and siblings are kept as
// well. No activation events run.
void Engine::KeepAcrossScenes(SceneObject& object) {
  SceneObject* root = &object;
  while (root->Parent()) root = root->Parent();
  if (root->OwnerScene() != mActive.get()) return;  // already kept, or not in a scene
  auto owned = mActive->DetachRoot(*root);
  if (!owned) return;
  EngineAccess::SetScene(*owned, mKept.get());
  mKept->AddRoot(std::move(owned));
}

// Searches the active scene before the kept one, and scripts before other components; Ui parts are
// not covered. The lists may contain null entries, hence the test.
Component* Engine::FindFirst(bool (*matches)(const Component&)) {
  for (Scene* scene : {mActive.get(), mKept.get()})
    for (const auto& list : {ComponentKind::Script, ComponentKind::Other})
      for (Component* c : scene->All(list))
        if (c && c->Owner().ActiveInHierarchy() && !EngineAccess::DestroyPending(c->Owner()) &&
            matches(*c))
          return c;
  return nullptr;
}

// Opens nothing itself: the address is recorded and passed to the message sink.
void Engine::OpenUrl(std::string_view url) {
  mOpenedUrls.emplace_back(url);
  Message("open-url " + std::string(url));
}

// Only raises the flag and sends a message; frames still run if the caller keeps stepping.
void Engine::Quit() {
  mQuitRequested = true;
  Message("quit");
}

SettingsStore& Engine::Settings() { return *mSettings; }

bool Engine::SettingsInUseElsewhere() const { return mSettings->InUseElsewhere(); }
ScreenFade& Engine::Fade() { return *mFade; }
InputAxes& Engine::Input() { return *mInput; }
sw::Tweens& Engine::Tween() { return *mTweens; }
PhysicsQueries& Engine::Physics() { return *mPhysics; }
AdsSdk& Engine::Ads() { return *mAds; }
WebClient& Engine::Web() { return *mWeb; }

}  // namespace sw
