/*
 * Connects the pull function to SDL: Open stores it and starts the device, and SDL then calls
 * Callback on its own thread for each buffer. The object's address is SDL's user data, so it must
 * stay in place while the device is open.
 */
#include "app/window/platform/AudioDevice.h"

#include <SDL.h>

#include <cstring>

namespace sw::window {

AudioDevice::~AudioDevice() {
  // Closing comes first, so no callback runs while the members are destroyed.
  if (mDevice) SDL_CloseAudioDevice(mDevice);
  if (mStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open(Pull pull, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  mStarted = true;
  mPull = std::move(pull);
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only the frequency may differ from the request, so Callback can rely on stereo floats.
  mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!mDevice) {
    *error = std::string("no audio device: ") + SDL_GetError();
    return false;
  }
  mRate = have.freq;
  SDL_PauseAudioDevice(mDevice, 0);
  return true;
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  // A stereo frame takes 8 bytes, so 8192 bytes are 1024 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  // The mixer adds to what the buffer holds, so it must start at zero.
  std::memset(stream, 0, static_cast<size_t>(bytes));
  if (device->mPull) device->mPull(reinterpret_cast<float*>(stream), frames);
}

void AudioDevice::SetPaused(bool paused) {
  if (mDevice) SDL_PauseAudioDevice(mDevice, paused ? 1 : 0);
}

void AudioDevice::Feed() {}

void AudioDevice::Lock() {
  if (mDevice) SDL_LockAudioDevice(mDevice);
}

void AudioDevice::Unlock() {
  if (mDevice) SDL_UnlockAudioDevice(mDevice);
}

}  // namespace sw::window
