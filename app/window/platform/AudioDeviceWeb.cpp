// The sound output in the page: an AudioWorkletNode of our own (audio_worklet.js), fed from the
// game's thread. SDL 2.26's Web Audio output is a ScriptProcessorNode, which browsers have
// deprecated; the worklet plays the mixer's chunks on the browser's audio thread, each posted by
// Feed() after a frame, and tells back how many frames it has played, so Feed keeps it just far
// enough ahead (AudioFeed.h).
#include <emscripten/emscripten.h>

#include <vector>

#include "app/window/platform/AudioDevice.h"
#include "app/window/platform/AudioFeed.h"

extern "C" {
int sw_audio_open();
int sw_audio_queued();
void sw_audio_post(const float* samples, int frames);
void sw_audio_pause(int paused);
void sw_audio_close();
}

namespace sw::window {
namespace {

std::vector<float> gChunk;
double gLastFeed = 0;

}  // namespace

AudioDevice::~AudioDevice() {
  if (mStarted) sw_audio_close();
}

bool AudioDevice::Open(Pull pull, std::string* error) {
  const int rate = sw_audio_open();
  if (rate <= 0) {
    *error = rate == 0 ? "no audio: this browser has no Web Audio"
                       : "no audio: this browser has no audio worklets";
    return false;
  }
  mStarted = true;
  mRate = rate;
  mPull = std::move(pull);
  return true;
}

void AudioDevice::Feed() {
  if (!mStarted || mPaused || !mPull) return;
  const double now = emscripten_get_now() / 1000.0;
  const double frame = gLastFeed > 0 ? now - gLastFeed : 0;
  gLastFeed = now;
  const int queued = sw_audio_queued();
  if (queued < 0) return;  // the worklet is still loading
  const int frames = FramesToFeed(queued, mRate, frame);
  if (frames <= 0) return;
  gChunk.assign(static_cast<size_t>(frames) * 2, 0.0f);
  mPull(gChunk.data(), frames);
  sw_audio_post(gChunk.data(), frames);
}

void AudioDevice::SetPaused(bool paused) {
  if (!mStarted || paused == mPaused) return;
  mPaused = paused;
  sw_audio_pause(paused ? 1 : 0);
}

// One thread in the page: the mixer is only ever touched from it.
void AudioDevice::Lock() {}
void AudioDevice::Unlock() {}

}  // namespace sw::window
