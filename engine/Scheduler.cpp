/*
 * Runs the coroutines and delayed calls of scripts on engine time. Start runs a routine at once up
 * to its first suspension; RunDue later resumes routines whose wait is over, then makes the
 * delayed calls that are due. Stopping, cancelling or finishing marks an entry dead and sets
 * mNeedsSweep, and Sweep removes it at the end of RunDue, so callbacks do not shift the entries
 * its loops walk over.
 */
#include "engine/Scheduler.h"

#include "engine/Engine.h"
#include "host/Script.h"

#include <algorithm>
#include <stdexcept>

namespace sw {
namespace {
// Scaled time is a sum of frame times; a tolerance keeps a wait of exactly n frames on its
// frame despite rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Start(Script& owner, const char* name, Routine routine) {
  // From here the scheduler owns the coroutine frame and has to destroy it itself.
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  std::string what = std::string("routine ") + name;
  if (!owner.HasOwner() || !owner.Owner().ActiveInHierarchy()) {
    // As on a real device, an inactive object cannot run a routine.
    handle.destroy();
    const std::runtime_error error(owner.HasOwner()
                                       ? "not started: " + owner.Owner().Path() + " is inactive"
                                       : "not started: the script has no object");
    mEngine.ReportCallbackError(&owner, what.c_str(), &error);
    return;
  }
  mRoutines.push_back(RoutineEntry{Ref<Script>(owner), std::move(what), handle, mEngine.Time(),
                                   mEngine.FrameCount()});
  RoutineEntry& entry = mRoutines.back();
  // The first run may finish the routine or switch its object off; either way the entry is left
  // for Sweep.
  if (!Resume(entry) || !owner.Owner().ActiveInHierarchy()) {
    entry.dead = true;
    mNeedsSweep = true;
  }
}

bool Scheduler::Resume(RoutineEntry& entry) {
  // Saved and put back because a running routine can start another, which nests a Resume in this
  // one.
  Routine::Handle previous = mRunning;
  mRunning = entry.handle;
  auto& promise = entry.handle.promise();
  // Read before wait is reset. After the reset, a routine that suspends without naming a wait
  // counts as None and is due next frame.
  const bool answer = promise.wait == Routine::WaitKind::Async;
  promise.wait = Routine::WaitKind::None;
  promise.ready = nullptr;
  if (answer) mEngine.SetHandlingAnswer(true);
  mEngine.Guard(entry.owner.Get(), entry.what.c_str(), [&] {
    entry.handle.resume();
    // An exception kept in the promise is thrown again inside the callback, so that Guard meets it
    // together with the owner and the text in what.
    if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
  });
  if (answer) mEngine.SetHandlingAnswer(false);
  mRunning = previous;
  // dead is set here if the routine stopped its own script's routines while it ran.
  if (entry.dead || entry.handle.done()) return false;
  entry.since = mEngine.Time();
  entry.frame = mEngine.FrameCount();
  return true;
}

bool Scheduler::Due(const RoutineEntry& entry) const {
  // Even a wait of 0 seconds lasts until the next frame.
  if (mEngine.FrameCount() <= entry.frame) return false;
  const auto& promise = entry.handle.promise();
  switch (promise.wait) {
    case Routine::WaitKind::Seconds:
      // For a wait of 0.5 from time 2.0, a clock at 2.4999995 is due, since 0.4999995 + 0.000001
      // reaches 0.5.
      return mEngine.Time() - entry.since + kTimeEpsilon >= promise.seconds;
    case Routine::WaitKind::Async:
      return !promise.ready || promise.ready();
    case Routine::WaitKind::Frame:
    case Routine::WaitKind::None:
      return true;
  }
  return true;
}

void Scheduler::StopRoutines(const Script& owner) {
  for (auto& r : mRoutines)
    if (!r.dead && r.owner.Get() == &owner) {
      r.dead = true;
      mNeedsSweep = true;
    }
  // A routine that stops itself is finished by the resume loop once it suspends.
}

void Scheduler::Invoke(Script& owner, std::string name, float delay, float interval, bool repeating,
                       std::function<void()> call) {
  std::string what = "delayed call " + name;
  mCalls.push_back(DelayedCall{Ref<Script>(owner), std::move(name), std::move(what),
                               mEngine.Time() + delay, interval, repeating, std::move(call)});
}

void Scheduler::CancelInvoke(const Script& owner, std::string_view name) {
  // An empty name cancels whatever calls the owner has pending.
  for (auto& c : mCalls)
    if (c.owner.Get() == &owner && (name.empty() || c.name == name)) {
      c.dead = true;
      mNeedsSweep = true;
    }
}

void Scheduler::RunDue() {
  // Routines started during this step are appended; they suspended this frame, so they are not
  // due until the next one.
  for (size_t i = 0; i < mRoutines.size(); ++i) {
    if (mRoutines[i].dead) continue;
    if (!mRoutines[i].owner) {
      mRoutines[i].dead = true;
      mNeedsSweep = true;
      continue;
    }
    if (!Due(mRoutines[i])) continue;
    RoutineEntry& entry = mRoutines[i];
    if (!Resume(entry)) {
      entry.dead = true;
      mNeedsSweep = true;
    }
  }

  // now is fixed but the size is read anew each turn, so a call added with delay 0 during this
  // step can still run in it.
  const double now = mEngine.Time();
  for (size_t i = 0; i < mCalls.size(); ++i) {
    if (mCalls[i].dead) continue;
    Script* owner = mCalls[i].owner.Get();
    if (!owner) {
      mCalls[i].dead = true;
      mNeedsSweep = true;
      continue;
    }
    if (now + kTimeEpsilon < mCalls[i].due) continue;
    DelayedCall& call = mCalls[i];
    if (call.repeating && call.interval > 0) {
      // Counted from the due time, not from now, to keep the rhythm: due 1.0 with interval 0.5,
      // run at 1.02, is next due at 1.5. Setting it before the call lets the call cancel itself.
      call.due += call.interval;
    } else {
      call.dead = true;
      mNeedsSweep = true;
    }
    mEngine.Guard(owner, call.what.c_str(), call.call);
  }
  Sweep();
}

void Scheduler::Sweep() {
  if (!mNeedsSweep) return;
  for (auto& r : mRoutines)
    if (r.dead && r.handle && r.handle != mRunning) {
      r.handle.destroy();
      r.handle = {};
    }
  mRoutines.erase(std::remove_if(mRoutines.begin(), mRoutines.end(),
                                 [](const RoutineEntry& r) { return r.dead && !r.handle; }),
                  mRoutines.end());
  mCalls.erase(std::remove_if(mCalls.begin(), mCalls.end(), [](const auto& c) { return c.dead; }),
               mCalls.end());
  mNeedsSweep = std::any_of(mRoutines.begin(), mRoutines.end(), [](auto& r) { return r.dead; });
}

void Scheduler::Clear() {
  // Handles do not free their coroutine when dropped, so they are destroyed before the list is
  // emptied.
  for (auto& r : mRoutines)
    if (r.handle && r.handle != mRunning) r.handle.destroy();
  mRoutines.clear();
  mCalls.clear();
}

}  // namespace sw
