/*
 * Each voice is a read position in a borrowed clip; Mix advances them, adds their samples to the
 * buffer, drops finished one-shots and limits the sum. Play, Set and Stop only edit the voice
 * list, so they are heard from the next Mix. Clip::rate is not consulted: at rate 1 a voice moves
 * one clip sample per output frame.
 */
#include "app/window/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace sw::audio {

Mixer::VoiceId Mixer::Play(const Clip& clip, float gain, float rate) {
  // A one-shot starts at full gain (a click must not fade in); a loop glides in.
  const float start = clip.loop ? 0.0f : gain;
  mVoices.push_back(Voice{mNext, &clip, 0.0, start, gain, rate, rate});
  // Ids start at 1, which leaves 0 free to mean no voice.
  return mNext++;
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
  for (Voice& v : mVoices)
    if (v.id == voice) return &v;
  return nullptr;
}

void Mixer::Set(VoiceId voice, float gain, float rate) {
  if (Voice* v = Find(voice)) {
    v->targetGain = std::max(gain, 0.0f);
    v->targetRate = std::clamp(rate, 0.1f, 4.0f);
  }
}

// Removes the voice at once, without a glide; an id that has ended is ignored.
void Mixer::Stop(VoiceId voice) {
  std::erase_if(mVoices, [voice](const Voice& v) { return v.id == voice; });
}

bool Mixer::Playing(VoiceId voice) const {
  return std::any_of(mVoices.begin(), mVoices.end(),
                     [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::Mix(float* out, int frames) {
  for (Voice& v : mVoices) {
    const std::vector<float>& s = v.clip->samples;
    const double length = static_cast<double>(s.size());
    if (s.empty()) {
      // Marks an empty one-shot as finished for the sweep below, and keeps fmod away from a zero
      // length.
      v.position = length;
      continue;
    }
    const float gainStep = (v.targetGain - v.gain) / static_cast<float>(std::max(frames, 1));
    const float rateStep = (v.targetRate - v.rate) / static_cast<float>(std::max(frames, 1));
    for (int i = 0; i < frames; ++i) {
      if (v.position >= length) {
        if (!v.clip->loop) break;
        v.position = std::fmod(v.position, length);
      }
      const size_t a = static_cast<size_t>(v.position);
      // At the last sample a loop blends towards its first, while a one-shot holds its value.
      const size_t b = a + 1 < s.size() ? a + 1 : (v.clip->loop ? 0 : a);
      const float t = static_cast<float>(v.position - static_cast<double>(a));
      const float sample = (s[a] + (s[b] - s[a]) * t) * v.gain;
      out[2 * i] += sample;
      out[2 * i + 1] += sample;
      v.gain += gainStep;
      v.rate += rateStep;
      v.position += v.rate;
    }
    // Lands exactly on the targets, whatever rounding the steps added up.
    v.gain = v.targetGain;
    v.rate = v.targetRate;
  }
  std::erase_if(mVoices, [](const Voice& v) {
    return !v.clip->loop && v.position >= static_cast<double>(v.clip->samples.size());
  });
  // A soft limit keeps several loud voices from clipping hard.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace sw::audio
