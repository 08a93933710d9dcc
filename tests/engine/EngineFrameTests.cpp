// Frame order, lifecycle events, routines and delayed calls.
#include "support/EngineFixture.h"

#include "engine/EngineAccess.h"
#include "engine/NullReflector.h"
#include "engine/Scheduler.h"
#include "host/Host.h"

#include <functional>

namespace sw::test {
namespace {

using Engine_Frame = EngineFixture;

// Records hooks into a log shared by several scripts, so the order across scripts shows.
class OrderScript : public Script {
 public:
  // Has to be set before the first frame, because the hooks write through it without a check.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void OnStart() override { log->push_back(tag + ".OnStart"); }
  void OnPhysicsStep() override { log->push_back(tag + ".OnPhysicsStep"); }
  void OnFrame() override { log->push_back(tag + ".OnFrame"); }
  void OnAfterFrame() override { log->push_back(tag + ".OnAfterFrame"); }
};

TEST_F(Engine_Frame, HooksRunInFrameOrder) {
  EmptyScene();
  std::vector<std::string> log;
  auto& s = Spawn("A").Add<OrderScript>();
  s.log = &log;
  s.tag = "A";
  // A delay of 0 is still queued rather than run in place: the call lands between OnFrame and
  // OnAfterFrame of the next frame.
  s.Invoke("delayed", 0, [&] { log.push_back("A.delayed"); });
  // This is the length of one physics step, so the step hook shows up exactly once in the log.
  engine().SetFrameDuration(0.02f);
  StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"A.OnStart", "A.OnPhysicsStep", "A.OnFrame", "A.delayed",
                                           "A.OnAfterFrame"}));
}

TEST_F(Engine_Frame, LifecycleOfObjectsAuthoredInactive) {
  EmptyScene();
  SceneObject& o = Spawn("O");
  o.SetActive(false);
  auto& r = o.Add<RecordingScript>();
  StepFrames(2);
  EXPECT_TRUE(r.calls.empty()) << "an inactive object is not created";
  // Creation and enabling happen inside this call, with no frame needed, while OnStart waits for
  // the next frame. Switching off and on again later repeats only the enable and disable hooks.
  o.SetActive(true);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"OnCreate", "OnEnable"}));
  StepFrames(1);
  EXPECT_EQ(r.Count("OnStart"), 1);
  o.SetActive(false);
  o.SetActive(true);
  StepFrames(1);
  EXPECT_EQ(r.Count("OnCreate"), 1);
  EXPECT_EQ(r.Count("OnEnable"), 2);
  EXPECT_EQ(r.Count("OnDisable"), 1);
  EXPECT_EQ(r.Count("OnStart"), 1);
}

TEST_F(Engine_Frame, ChildOfInactiveParentIsActivatedWithIt) {
  EmptyScene();
  SceneObject& parent = Spawn("P");
  SceneObject& child = Spawn("C", &parent);
  auto& r = child.Add<RecordingScript>();
  parent.SetActive(false);
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_EQ(r.Count("OnDisable"), 1);
  parent.SetActive(true);
  EXPECT_TRUE(child.ActiveInHierarchy());
  // The first enable came when the script was added to the active child, the second from the
  // parent's return. The child's own flag stayed true throughout.
  EXPECT_EQ(r.Count("OnEnable"), 2);
}

TEST_F(Engine_Frame, NoPhysicsStepBeforeFirstFrameHandler) {
  EmptyScene();
  auto& r = Spawn("O").Add<RecordingScript>();
  engine().SetFrameDuration(0.1f);  // five physics steps in the first frame
  StepFrames(1);
  ASSERT_GE(r.calls.size(), 3u);
  // Entries 0 and 1 are OnCreate and OnEnable, so index 2 is the first place where an early
  // physics step would show.
  EXPECT_EQ(r.calls[2], "OnStart");
  EXPECT_EQ(r.Count("OnPhysicsStep"), 5);
}

TEST_F(Engine_Frame, NoPhysicsStepAtTimeScaleZero) {
  EmptyScene();
  auto& r = Spawn("O").Add<RecordingScript>();
  engine().SetTimeScale(0);
  StepFrames(30);
  EXPECT_EQ(r.Count("OnPhysicsStep"), 0);
  EXPECT_EQ(r.Count("OnFrame"), 30);
  engine().SetTimeScale(1);
  engine().SetFrameDuration(0.02f);
  StepFrames(10);
  // Ten frames of one step each give exactly ten, so the 30 frames at scale zero left no backlog
  // to catch up on.
  EXPECT_EQ(r.Count("OnPhysicsStep"), 10);
}

class WaitingScript : public Script {
 public:
  // Each mark pairs a label with the engine's frame count at that moment, which lets tests check
  // the exact frame of a resume.
  std::vector<std::pair<std::string, uint64_t>> marks;
  float seconds = 1;
  Routine Waits() {
    Mark("start");
    co_await Wait(seconds);
    Mark("after wait");
    co_await NextFrame{};
    Mark("after frame");
  }
  Routine Zero() {
    Mark("zero start");
    co_await Wait(0);
    Mark("zero resumed");
  }
  void Mark(const std::string& what) { marks.emplace_back(what, CurrentEngine().FrameCount()); }
  // Gives the frame of the first mark with this label, or 0 when there is none. Frame 0 is also
  // the count before the first frame, so 0 means "not reached" only for marks that need a frame to
  // pass.
  uint64_t FrameOf(const std::string& what) const {
    for (auto& [m, f] : marks)
      if (m == what) return f;
    return 0;
  }
};

TEST_F(Engine_Frame, RoutineWaitsInScaledTime) {
  EmptyScene();
  auto& s = Spawn("O").Add<WaitingScript>();
  s.seconds = 1;
  s.StartRoutine("Waits", s.Waits());
  EXPECT_EQ(s.FrameOf("start"), 0u) << "the body runs at once up to its first wait";
  // At 60 frames a second the wait of one second is still open after 59 frames and ends in the
  // 60th; NextFrame then adds exactly one more.
  StepFrames(59);
  EXPECT_EQ(s.FrameOf("after wait"), 0u);
  StepFrames(1);
  EXPECT_EQ(s.FrameOf("after wait"), 60u);
  StepFrames(1);
  EXPECT_EQ(s.FrameOf("after frame"), 61u);
}

TEST_F(Engine_Frame, WaitOfZeroResumesNextFrame) {
  EmptyScene();
  auto& s = Spawn("O").Add<WaitingScript>();
  StepFrames(3);
  // Started once three frames have passed, so a resume in frame 4 shows that even a zero wait
  // gives up control until the next frame.
  s.StartRoutine("Zero", s.Zero());
  EXPECT_EQ(s.FrameOf("zero resumed"), 0u);
  StepFrames(1);
  EXPECT_EQ(s.FrameOf("zero resumed"), 4u);
}

TEST_F(Engine_Frame, PauseInTheMiddleStallsRoutinesAndDelayedCalls) {
  EmptyScene();
  auto& s = Spawn("O").Add<WaitingScript>();
  s.seconds = 1;
  int delayed = 0;
  s.StartRoutine("Waits", s.Waits());
  s.Invoke("once", 1, [&] { ++delayed; });
  StepFrames(30);
  engine().SetTimeScale(0);
  StepFrames(600);
  EXPECT_EQ(s.FrameOf("after wait"), 0u);
  EXPECT_EQ(delayed, 0);
  engine().SetTimeScale(1);
  StepFrames(30);
  // Paused frames still count as frames but add no scaled time: 30 + 600 + 30 = 660, of which only
  // the two runs of 30 make up the second.
  EXPECT_EQ(s.FrameOf("after wait"), 660u);
  EXPECT_EQ(delayed, 1);
}

TEST_F(Engine_Frame, RoutineEndsWhenItsObjectIsDeactivated) {
  EmptyScene();
  SceneObject& o = Spawn("O");
  auto& s = o.Add<WaitingScript>();
  s.StartRoutine("Waits", s.Waits());
  StepFrames(10);
  o.SetActive(false);
  o.SetActive(true);
  // The wait would have ended 50 frames into this stretch, so 120 frames show that switching the
  // object back on does not revive the routine.
  StepFrames(120);
  EXPECT_EQ(s.FrameOf("after wait"), 0u);
  EXPECT_EQ(engine().Routines().RoutineCount(), 0u);
}

TEST_F(Engine_Frame, RoutineOnInactiveObjectDoesNotStart) {
  EmptyScene();
  SceneObject& o = Spawn("O");
  auto& s = o.Add<WaitingScript>();
  o.SetActive(false);
  // Calling Waits() by itself runs none of the body, so a refused start leaves no mark; the
  // refusal is reported under the routine's name.
  s.StartRoutine("Waits", s.Waits());
  EXPECT_TRUE(s.marks.empty());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("routine Waits"), std::string::npos);
}

class SelfStopper : public Script {
 public:
  int after = 0;
  Routine Run() {
    co_await Wait(0.1f);
    Owner().SetActive(false);  // ends this very routine
    co_await Wait(0.1f);
    // Reached only if the routine outlives the deactivation it caused itself, so the counter has
    // to stay at zero.
    ++after;
  }
};

TEST_F(Engine_Frame, RoutineThatDeactivatesItsOwnObjectEndsSafely) {
  EmptyScene();
  auto& s = Spawn("O").Add<SelfStopper>();
  s.StartRoutine("Run", s.Run());
  StepFrames(60);
  EXPECT_EQ(s.after, 0);
  EXPECT_EQ(engine().Routines().RoutineCount(), 0u);
}

TEST_F(Engine_Frame, RepeatingCallRunsAtMostOncePerFrameOnItsOwnSchedule) {
  EmptyScene();
  auto& s = Spawn("O").Add<RecordingScript>();
  int calls = 0;
  s.InvokeRepeating("tick", 0.5f, 0.01f, [&] { ++calls; });
  StepFrames(29);  // 0.483 s
  EXPECT_EQ(calls, 0);
  StepFrames(1);  // 0.5 s
  EXPECT_EQ(calls, 1);
  StepFrames(60);  // one call a frame although 1.67 intervals pass each frame
  // The first call plus one for each of 60 frames. Making up for every interval that passed would
  // give about 101 instead.
  EXPECT_EQ(calls, 61);
  s.CancelInvoke("tick");
  StepFrames(10);
  EXPECT_EQ(calls, 61);
}

class Loader : public Script {
 public:
  bool after = false;
  void OnFrame() override {
    if (after) return;
    host().LoadScene("Elsewhere");
    after = true;  // still runs: the load happens at the end of the frame
  }
};

TEST_F(Engine_Frame, SceneLoadRequestedInCallbackRunsAfterIt) {
  EmptyScene();
  auto& l = Spawn("O").Add<Loader>();
  // Added after the loader, so its hooks run later in the same frame and would be missed if the
  // load took effect at once.
  auto& other = Spawn("P").Add<RecordingScript>();
  StepFrames(1);
  EXPECT_TRUE(l.after);
  // Both the requester and the scripts after it finished the frame; the failed load (no such
  // scene) is reported and the scene stays.
  EXPECT_EQ(other.Count("OnAfterFrame"), 1);
  EXPECT_EQ(engine().ActiveScene().Name(), "Test");
  ASSERT_FALSE(Messages().empty());
  EXPECT_NE(Messages().back().find("Elsewhere"), std::string::npos);
}

TEST_F(Engine_Frame, DestroyIsDeferredToTheEndOfTheFrame) {
  EmptyScene();
  SceneObject& o = Spawn("O");
  auto& r = o.Add<RecordingScript>();
  Ref<SceneObject> ref(o);
  StepFrames(1);
  // Called between frames, so the object lives through the whole next frame; after that the
  // reference tests false instead of pointing at a freed object.
  host().Destroy(o);
  EXPECT_TRUE(ref);
  StepFrames(1);
  EXPECT_FALSE(ref);
  (void)r;
}

TEST_F(Engine_Frame, KeptObjectsSurviveSceneReplacement) {
  EmptyScene();
  SceneObject& kept = Spawn("Kept");
  SceneObject& gone = Spawn("Gone");
  Ref<SceneObject> k(kept), g(gone);
  host().KeepAcrossScenes(kept);
  engine().NewEmptyScene("Next");
  EXPECT_TRUE(k);
  EXPECT_FALSE(g);
  // The kept object is still found under the same root path after the scene around it was
  // replaced.
  EXPECT_EQ(engine().Find("/Kept"), k.Get());
}

// Logs its OnFrame, and on one frame lets a test act on the other scripts first.
class ActingScript : public Script {
 public:
  std::vector<std::string>* log = nullptr;
  std::function<void()> act;
  int actOnFrame = -1;
  int frame = 0;
  void OnFrame() override {
    // The count goes up even when no action is set, and the default of -1 never matches because
    // counting starts at 1. Acting comes before logging, so the scripts after this one in the pass
    // already meet the change.
    if (++frame == actOnFrame && act) act();
    log->push_back(Owner().Name());
  }
};

// Handlers run in the creation order of their scripts, and a handler sees at once what an
// earlier one of the same pass changed.
TEST_F(Engine_Frame, OnePassSeesWhatEarlierHandlersOfItChanged) {
  using Log = std::vector<std::string>;
  struct Row {
    const char* name;
    // A acts during the second frame on B, C and the fixture.
    std::function<void(ActingScript& b, ActingScript& c, Engine& e, Log& log)> act;
    // The names expected in the frame in which A acts and in the frame after it.
    Log second, third;
  };
  // In the last row, keeping C takes it out of the pass under way, so the second frame logs only A
  // and B, and C returns ahead of them in the third.
  const Row rows[] = {
      {"a later script switched off is skipped at once",
       [](ActingScript& b, ActingScript&, Engine&, Log&) { b.SetEnabled(false); },
       {"A", "C"},
       {"A", "C"}},
      {"a later object switched off is skipped at once",
       [](ActingScript&, ActingScript& c, Engine&, Log&) { c.Owner().SetActive(false); },
       {"A", "B"},
       {"A", "B"}},
      {"a new script waits for its start",
       [](ActingScript&, ActingScript&, Engine& e, Log& log) {
         // The log has to be handed over here, since D first writes to it in the third frame,
         // outside this action.
         e.Spawn("D").Add<ActingScript>().log = &log;
       },
       {"A", "B", "C"},
       {"A", "B", "C", "D"}},
      {"a script kept across scenes runs first from the next frame on",
       [](ActingScript&, ActingScript& c, Engine&, Log&) { host().KeepAcrossScenes(c.Owner()); },
       {"A", "B"},
       {"C", "A", "B"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EmptyScene();
    Log log;
    auto& a = Spawn("A").Add<ActingScript>();
    auto& b = Spawn("B").Add<ActingScript>();
    auto& c = Spawn("C").Add<ActingScript>();
    for (ActingScript* s : {&a, &b, &c}) s->log = &log;
    a.actOnFrame = 2;
    // The lambda refers to locals of this iteration, so the frame in which A acts must be stepped
    // before the iteration ends.
    a.act = [&] { row.act(b, c, engine(), log); };
    StepFrames(1);
    // The first frame only gets the three scripts started; its entries are dropped so that the
    // acting frame is compared alone.
    log.clear();
    StepFrames(1);
    EXPECT_EQ(log, row.second);
    log.clear();
    StepFrames(1);
    EXPECT_EQ(log, row.third);
    engine().NewEmptyScene("Clean");  // the kept object goes with the fixture's next scene
  }
}

// Adds a recording script to a new object from one of its hooks, once.
class Spawner : public Script {
 public:
  std::string hook;
  RecordingScript* made = nullptr;
  void OnPhysicsStep() override { Spawn("OnPhysicsStep"); }
  void OnFrame() override { Spawn("OnFrame"); }
  void OnAfterFrame() override { Spawn("OnAfterFrame"); }

 private:
  void Spawn(const std::string& now) {
    // The hook fires every frame, so the pointer doubles as a latch; a second object would replace
    // the one whose calls the test reads.
    if (now == hook && !made) made = &CurrentEngine().Spawn("Made").Add<RecordingScript>();
  }
};

TEST_F(Engine_Frame, AScriptAddedByAHandlerHearsNothingBeforeItsStart) {
  for (const char* hook : {"OnPhysicsStep", "OnFrame", "OnAfterFrame"}) {
    SCOPED_TRACE(hook);
    EmptyScene();
    auto& spawner = Spawn("Spawner").Add<Spawner>();
    spawner.hook = hook;
    // Three frames leave room for the object to be made, started and then called normally,
    // whichever hook makes it.
    StepFrames(3);
    ASSERT_TRUE(spawner.made);
    const std::vector<std::string>& calls = spawner.made->calls;
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "OnCreate");
    EXPECT_EQ(calls[1], "OnEnable");
    // OnStart directly after OnEnable proves that no frame or physics hook reached the new script
    // first, even when it was made in the middle of that very pass.
    EXPECT_EQ(calls[2], "OnStart");
  }
}

TEST_F(Engine_Frame, ScriptsRunInCreationOrderWhateverOrderTheyStartedIn) {
  EmptyScene();
  std::vector<std::string> log;
  SceneObject& first = Spawn("First");
  first.SetActive(false);
  // Added first but inactive, so it starts one frame later than Second; the final order shows that
  // the order of adding decides, not the order of starting.
  first.Add<ActingScript>().log = &log;
  Spawn("Second").Add<ActingScript>().log = &log;
  StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Second"}));
  first.SetActive(true);
  log.clear();
  StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"First", "Second"}));
}

// A script that reads an unwired reference.
class Unwired : public Script {
 public:
  Ref<SceneObject> pnPause;
  int frames = 0;
  void Reflect(Reflector& r) override { r.Field("pnPause", pnPause); }
  void OnFrame() override {
    // Counted before the failing access, so the total shows that the callback is entered again
    // each frame although it ends in an error.
    ++frames;
    pnPause->SetActive(true);
  }
};

TEST_F(Engine_Frame, ContentErrorEndsOnlyThatCallbackAndIsReportedOnce) {
  EmptyScene();
  auto& bad = Spawn("GameManager").Add<Unwired>();
  // Reflecting labels the field with its name, as the loader does.
  NullReflector labeller;
  bad.Reflect(labeller);
  auto& good = Spawn("Other").Add<RecordingScript>();
  StepFrames(5);
  EXPECT_EQ(bad.frames, 5);
  EXPECT_EQ(good.Count("OnFrame"), 5);
  // Five failing frames leave a single message, which names the class, field, object path and
  // hook.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "content error: Unwired.pnPause is not wired on /GameManager (OnFrame)");
}

}  // namespace
}  // namespace sw::test
