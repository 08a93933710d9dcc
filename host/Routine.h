#pragma once
// Routines: C++20 coroutines started by a Script that wait in seconds of scaled game time, for
// one frame, or for asynchronous host work.
//
//   Routine waitGameOver() {
//     pnGameOver->SetActive(true);
//     co_await Wait(2);
//     AdmobMediation::Instance()->ShowInterstitial();
//   }
//   ...
//   StartRoutine("waitGameOver", waitGameOver());

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace sw {

class Routine {
 public:
  enum class WaitKind { None, Seconds, Frame, Async };

  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // What the routine waits for since its last suspension; read by the scheduler.
    WaitKind wait = WaitKind::None;
    float seconds = 0;
    std::function<bool()> ready;
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (mHandle) mHandle.destroy();
      mHandle = std::exchange(other.mHandle, {});
    }
    return *this;
  }
  ~Routine() {
    if (mHandle) mHandle.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(mHandle, {}); }

 private:
  explicit Routine(Handle handle) : mHandle(handle) {}
  Handle mHandle;
};

// Waits `seconds` of scaled game time: resumes on the first later frame at which scaled time
// has advanced by that much (a wait of 0 resumes on the next frame). Stalls at time scale 0.
struct Wait {
  explicit Wait(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Waits exactly one frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::Frame;
  }
  void await_resume() const noexcept {}
};

// Shared state of asynchronous host work (a web fetch); the host sets `done` and `value`.
template <class T>
struct AsyncState {
  bool done = false;
  T value{};
};

// Awaitable result of asynchronous host work; the routine resumes on the first frame after the
// work is done.
template <class T>
class Async {
 public:
  explicit Async(std::shared_ptr<AsyncState<T>> state) : mState(std::move(state)) {}
  bool await_ready() const noexcept { return mState->done; }
  void await_suspend(Routine::Handle h) const {
    auto state = mState;
    h.promise().wait = Routine::WaitKind::Async;
    h.promise().ready = [state] { return state->done; };
  }
  T await_resume() { return std::move(mState->value); }
  const std::shared_ptr<AsyncState<T>>& State() const { return mState; }

 private:
  std::shared_ptr<AsyncState<T>> mState;
};

}  // namespace sw
