#pragma once
// Routines and delayed calls on scaled time.

#include "host/Object.h"
#include "host/Routine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace sw {

class Engine;
class Script;

class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : mEngine(engine) {}
  ~Scheduler();

  // Runs the routine's body up to its first wait and keeps it if it is not finished.
  void Start(Script& owner, const char* name, Routine routine);
  // Ends every routine of `owner` (its object was deactivated or destroyed).
  void StopRoutines(const Script& owner);
  void Invoke(Script& owner, std::string name, float delay, float interval, bool repeating,
              std::function<void()> call);
  void CancelInvoke(const Script& owner, std::string_view name);

  // Step 5 of the frame: resumes due routines, then runs due delayed calls (once each).
  void RunDue();
  // Destroys every routine (scene teardown, engine shutdown).
  void Clear();

  size_t RoutineCount() const { return mRoutines.size(); }

 private:
  struct RoutineEntry {
    Ref<Script> owner;
    std::string what;  // "routine waitGameOver", for error messages
    Routine::Handle handle;
    double since;    // scaled time at the last suspension
    uint64_t frame;  // frame of the last suspension
    bool dead = false;
  };
  struct DelayedCall {
    Ref<Script> owner;
    std::string name;
    std::string what;
    double due;
    float interval;
    bool repeating;
    std::function<void()> call;
    bool dead = false;
  };

  // Resumes one routine inside the guard; false when it finished (or failed).
  bool Resume(RoutineEntry& entry);
  bool Due(const RoutineEntry& entry) const;
  void Sweep();

  Engine& mEngine;
  // Deques: entries added while the step runs never move the ones being run.
  std::deque<RoutineEntry> mRoutines;
  std::deque<DelayedCall> mCalls;
  Routine::Handle mRunning;
  bool mNeedsSweep = false;
};

}  // namespace sw
