#include "app/window/audio/Clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace sw::audio {
namespace {

constexpr double kTau = 6.283185307179586;

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A short plucked tone: a few harmonics under a fast attack and an exponential decay.
void AddTone(std::vector<float>& out, int rate, double start, double length, double freq,
             float gain, double decay = 6.0) {
  const size_t first = static_cast<size_t>(start * rate);
  const size_t count = static_cast<size_t>(length * rate);
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double env = std::min(1.0, t * 200.0) * std::exp(-decay * t);
    const double v = std::sin(kTau * freq * t) + 0.35 * std::sin(kTau * 2 * freq * t) +
                     0.12 * std::sin(kTau * 3 * freq * t);
    out[first + i] += static_cast<float>(gain * env * v);
  }
}

// Crossfades the tail into the head so the clip loops without a click.
void MakeSeamless(Clip& clip, double fadeSeconds) {
  const size_t fade =
      std::min(clip.samples.size() / 2, static_cast<size_t>(fadeSeconds * clip.rate));
  const size_t n = clip.samples.size();
  for (size_t i = 0; i < fade; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(fade);
    clip.samples[i] = clip.samples[i] * t + clip.samples[n - fade + i] * (1.0f - t);
  }
  clip.samples.resize(n - fade);
  clip.loop = true;
}

// White noise through a one-pole low-pass of `cutoff` Hz, shaped by `shape(t)`.
template <class Shape>
Clip Noise(int rate, double seconds, double cutoff, float gain, uint32_t seed, Shape shape) {
  Clip clip;
  clip.rate = rate;
  clip.samples.resize(static_cast<size_t>(seconds * rate));
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> white(-1.0f, 1.0f);
  const float a = static_cast<float>(1.0 - std::exp(-kTau * cutoff / rate));
  float low = 0;
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    low += a * (white(random) - low);
    clip.samples[i] = gain * low * static_cast<float>(shape(static_cast<double>(i) / rate));
  }
  return clip;
}

void Normalise(Clip& clip, float peak) {
  float top = 0;
  for (float s : clip.samples) top = std::max(top, std::abs(s));
  if (top > 0)
    for (float& s : clip.samples) s *= peak / top;
}

// A motor's loop: a tone whose pitch wobbles slowly, with its octave, over low-passed hiss.
struct MotorTone {
  double seconds;
  double hissCutoff;  // Hz
  float hiss;
  uint32_t seed;
  double pitch;  // Hz
  double gain;
  double wobble;    // radians of phase swing
  double wobbleHz;  // how fast the pitch swings
  double octave;    // gain of the octave above
};

Clip Motor(int rate, const MotorTone& m) {
  Clip clip = Noise(rate, m.seconds, m.hissCutoff, m.hiss, m.seed, [](double) { return 1.0; });
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    clip.samples[i] += static_cast<float>(
        m.gain * std::sin(kTau * m.pitch * t + m.wobble * std::sin(kTau * m.wobbleHz * t)) +
        m.octave * std::sin(kTau * (2.0 * m.pitch) * t));
  }
  MakeSeamless(clip, 0.05);
  Normalise(clip, 0.35f);
  return clip;
}

}  // namespace

std::map<std::string, Clip> SynthesiseClips(int rate) {
  std::map<std::string, Clip> clips;
  auto blank = [rate](double seconds) {
    Clip c;
    c.rate = rate;
    c.samples.assign(static_cast<size_t>(seconds * rate), 0.0f);
    return c;
  };

  Clip click = blank(0.06);
  AddTone(click.samples, rate, 0, 0.06, 1800, 0.5f, 70);
  clips["click"] = click;

  // Completion: a rising major arpeggio ending on a held chord.
  Clip jingle = blank(1.6);
  const int up[] = {3, 7, 10, 15};  // C, E, G, C above A4
  for (int i = 0; i < 4; ++i) AddTone(jingle.samples, rate, i * 0.12, 0.6, Note(up[i]), 0.35f, 5);
  for (int n : {15, 19, 22}) AddTone(jingle.samples, rate, 0.5, 1.1, Note(n), 0.22f, 2.5);
  Normalise(jingle, 0.6f);
  clips["jingle"] = jingle;

  // Game over: a falling minor line that sags at the end.
  Clip sting = blank(1.4);
  const int down[] = {3, 0, -4, -9};
  for (int i = 0; i < 4; ++i) AddTone(sting.samples, rate, i * 0.2, 0.7, Note(down[i]), 0.35f, 3.5);
  Normalise(sting, 0.55f);
  clips["sting"] = sting;

  // Menu music: an easy eight-bar arpeggio over a bass, looped.
  Clip theme = blank(8.0);
  const int chords[4][3] = {{3, 7, 10}, {-2, 3, 7}, {0, 3, 8}, {-4, 0, 3}};
  for (int bar = 0; bar < 8; ++bar) {
    const int* chord = chords[bar % 4];
    AddTone(theme.samples, rate, bar * 1.0, 1.0, Note(chord[0] - 24), 0.18f, 2.0);
    for (int step = 0; step < 4; ++step)
      AddTone(theme.samples, rate, bar * 1.0 + step * 0.25, 0.3,
              Note(chord[step % 3] + (step == 3 ? 12 : 0)), 0.09f, 7.0);
  }
  theme.samples.resize(theme.samples.size() + static_cast<size_t>(0.3 * rate), 0.0f);
  MakeSeamless(theme, 0.3);
  Normalise(theme, 0.45f);
  clips["theme"] = theme;

  // Engine: a diesel rumble, firing pulses at 40 Hz with a rough edge; pitch follows the rate
  // the mixer plays it at.
  {
    Clip engine = blank(1.0 + 0.05);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-1.0f, 1.0f);
    for (size_t i = 0; i < engine.samples.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      const double phase = std::fmod(t * 40.0, 1.0);
      const double pulse = std::exp(-phase * 9.0);
      engine.samples[i] = static_cast<float>(0.5 * pulse + 0.25 * std::sin(kTau * 80.0 * t) +
                                             0.08 * jitter(random) * pulse);
    }
    MakeSeamless(engine, 0.05);
    Normalise(engine, 0.5f);
    clips["engine"] = engine;
  }

  // Hydraulic whine: a pump tone with a fast wobble over bright hiss.
  clips["hydraulic"] = Motor(rate, {1.05, 3000, 0.15f, 11, 330.0, 0.3, 0.4, 4.0, 0.12});
  // A turning house: a slewing motor's hum, lower and slower than the pump.
  clips["slew"] = Motor(rate, {1.2, 900, 0.1f, 13, 110.0, 0.35, 0.3, 2.5, 0.15});

  // Pouring concrete: low, thick noise that gurgles.
  {
    Clip pour = Noise(rate, 2.1, 500, 1.0f, 21, [](double t) {
      return 0.7 + 0.3 * std::sin(kTau * 3.0 * t) * std::sin(kTau * 0.5 * t);
    });
    MakeSeamless(pour, 0.1);
    Normalise(pour, 0.45f);
    clips["pour"] = pour;
  }
  // Sweeping: brighter noise in brush strokes.
  {
    Clip sweep = Noise(rate, 2.1, 4000, 1.0f, 31, [](double t) {
      return 0.35 + 0.65 * std::pow(std::sin(kTau * 1.5 * t) * 0.5 + 0.5, 2.0);
    });
    MakeSeamless(sweep, 0.1);
    Normalise(sweep, 0.35f);
    clips["sweep"] = sweep;
  }
  // Sawing: a buzzing blade.
  {
    Clip saw = Noise(rate, 1.05, 6000, 0.3f, 41, [](double) { return 1.0; });
    for (size_t i = 0; i < saw.samples.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      saw.samples[i] += static_cast<float>(0.4 * (std::fmod(t * 180.0, 1.0) * 2.0 - 1.0));
    }
    MakeSeamless(saw, 0.05);
    Normalise(saw, 0.3f);
    clips["saw"] = saw;
  }
  // Gravel: sand and rubble sliding.
  {
    Clip gravel = Noise(rate, 2.1, 1500, 1.0f, 51,
                        [](double t) { return 0.5 + 0.5 * std::abs(std::sin(kTau * 7.0 * t)); });
    MakeSeamless(gravel, 0.1);
    Normalise(gravel, 0.35f);
    clips["gravel"] = gravel;
  }
  return clips;
}

}  // namespace sw::audio
