#pragma once
// A small software mixer: voices play clips at a rate (pitch) and gain, looping or once, summed
// into stereo. Gain and rate changes glide over one buffer so nothing clicks. Not thread-safe:
// the caller holds the audio device's lock around every call (Mix runs on the audio thread).

#include <cstdint>
#include <vector>

#include "app/window/audio/Clips.h"

namespace sw::audio {

class Mixer {
 public:
  using VoiceId = uint32_t;

  // Starts `clip` (kept alive by the caller); returns its voice.
  VoiceId Play(const Clip& clip, float gain, float rate = 1.0f);
  // New gain and rate for a playing voice (ignored when it has ended).
  void Set(VoiceId voice, float gain, float rate);
  void Stop(VoiceId voice);
  bool Playing(VoiceId voice) const;
  // Adds `frames` stereo frames of every voice into `out` (which holds 2 x frames floats).
  void Mix(float* out, int frames);
  int VoiceCount() const { return static_cast<int>(mVoices.size()); }

 private:
  struct Voice {
    VoiceId id;
    const Clip* clip;
    double position = 0;  // in samples of the clip
    float gain = 0, targetGain = 0;
    float rate = 1, targetRate = 1;
  };
  Voice* Find(VoiceId voice);

  std::vector<Voice> mVoices;
  VoiceId mNext = 1;
};

}  // namespace sw::audio
