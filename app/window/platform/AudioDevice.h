#pragma once
// The sound output: on the desktop an SDL audio device that pulls interleaved stereo float
// samples from a callback on the audio thread; in the page an audio worklet that the game's
// thread feeds after each frame (AudioDeviceWeb.cpp).

#include <cstdint>
#include <functional>
#include <string>

namespace sw::window {

class AudioDevice {
 public:
  // Fills `frames` stereo frames (2 x frames floats) at SampleRate(); runs on the audio thread.
  using Pull = std::function<void(float* out, int frames)>;

  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice();

  // Opens the default output and starts pulling. False with a message when there is none; the
  // game then runs silent.
  bool Open(Pull pull, std::string* error);
  int SampleRate() const { return mRate; }
  // Holds the output silent (true) or lets it play again (false).
  void SetPaused(bool paused);
  // Called after each frame: where the output has no thread of its own (the page), pulls what
  // it needs to stay ahead and hands it on; nothing on the desktop, whose device pulls itself.
  void Feed();
  // Runs `f` while the audio thread is held off (for handing the mixer new state).
  template <class F>
  void Locked(F&& f) {
    Lock();
    f();
    Unlock();
  }

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);
  void Lock();
  void Unlock();

  Pull mPull;
  uint32_t mDevice = 0;
  int mRate = 48000;
  bool mStarted = false;
  bool mPaused = false;
};

}  // namespace sw::window
