#include "app/window/audio/SoundDirector.h"

#include <cmath>
#include <iostream>

#include "engine/Engine.h"
#include "engine/InputState.h"
#include "host/Rendering.h"
#include "host/Ui.h"
#include "host/Vehicle.h"

namespace sw::audio {
namespace {

constexpr const char* kLeverAxes[] = {"ExcvatorBody", "ExcvatorArm", "ExcvatorForeArm",
                                      "ExcvatorHand", "PalletHand"};

// The loop a running particle effect sounds with, by what its object is called.
const char* EffectSound(const std::string& name) {
  if (name.find("Stream") != std::string::npos) return "pour";
  if (name.find("Brush") != std::string::npos || name.find("Rubbish") != std::string::npos)
    return "sweep";
  if (name.find("Saw") != std::string::npos) return "saw";
  if (name.find("Dust") != std::string::npos) return "gravel";
  return nullptr;
}

}  // namespace

SoundDirector::SoundDirector(int sampleRate) : mClips(SynthesiseClips(sampleRate)) {}

void SoundDirector::Hold(Mixer& mixer, const std::string& key, const std::string& clip, float gain,
                         float rate) {
  auto it = mClips.find(clip);
  if (it == mClips.end()) return;
  Held& held = mHeld[key];
  held.seen = true;
  if (!held.voice || !mixer.Playing(held.voice)) held.voice = mixer.Play(it->second, 0.0f, rate);
  mixer.Set(held.voice, gain, rate);
}

void SoundDirector::OneShot(Mixer& mixer, const std::string& clip, float gain) {
  if (auto it = mClips.find(clip); it != mClips.end()) mixer.Play(it->second, gain);
}

void SoundDirector::Update(Engine& engine, Mixer& mixer) {
  for (auto& [key, held] : mHeld) held.seen = false;
  const bool paused = engine.AudioPaused();
  const bool timeStopped = engine.TimeScale() <= 0.0f;

  engine.ForEachComponent(ComponentKind::Audio, [&](Component& c) {
    auto& source = static_cast<AudioSource&>(c);
    if (!source.ActiveAndEnabled() || source.clip.empty()) return;
    const std::string key =
        "source#" + std::to_string(source.Slot()) + "." + std::to_string(source.Generation());
    if (!mClips.count(source.clip)) {
      if (!mMissingReported[source.clip])
        std::cerr << "sitework play: no sound called \"" << source.clip << "\"\n";
      mMissingReported[source.clip] = true;
      return;
    }
    Held& held = mHeld[key];
    held.seen = true;
    if (source.loop) {
      if (source.Started()) {
        Hold(mixer, key, source.clip, paused ? 0.0f : 0.5f, 1.0f);
      } else if (held.voice) {
        mixer.Stop(held.voice);
        held.voice = 0;
      }
    } else if (source.PlayCount() != held.plays) {
      held.plays = source.PlayCount();
      if (!paused) OneShot(mixer, source.clip, 0.7f);
    }
  });

  float throttle = 0;
  bool driving = false;
  engine.ForEachComponent(ComponentKind::Vehicle, [&](Component& c) {
    auto& vehicle = static_cast<VehicleController&>(c);
    if (!vehicle.ActiveAndEnabled() || !vehicle.AcceptsInput()) return;
    driving = true;
    throttle =
        std::max(throttle, std::abs(engine.Driver().GetAxis("Throttle") + vehicle.throttleButton));
  });
  bool levers = false;
  for (const char* axis : kLeverAxes)
    levers = levers || std::abs(engine.Driver().GetAxis(axis)) >= 1.0f;
  engine.ForEachComponent(ComponentKind::Ui, [&](Component& c) {
    auto* slider = dynamic_cast<Slider*>(&c);
    if (slider && slider->ActiveAndEnabled() && !slider->springBack &&
        std::abs(slider->Value() - (slider->minValue + slider->maxValue) * 0.5f) > 1e-3f)
      levers = true;
  });
  const float machineGain = paused || timeStopped ? 0.0f : 1.0f;
  if (driving || levers) {
    throttle = std::min(throttle, 1.0f);
    Hold(mixer, "engine", "engine", machineGain * (0.22f + 0.3f * throttle),
         0.8f + 0.7f * throttle);
  }
  if (levers) Hold(mixer, "hydraulic", "hydraulic", machineGain * 0.35f, 1.0f);

  engine.ForEachComponent(ComponentKind::Particle, [&](Component& c) {
    if (!c.ActiveAndEnabled()) return;
    if (const char* sound = EffectSound(c.Owner().Name()))
      Hold(mixer, std::string("effect:") + sound, sound, machineGain * 0.4f, 1.0f);
  });

  // Sounds no longer wanted glide out and stop.
  for (auto it = mHeld.begin(); it != mHeld.end();) {
    if (!it->second.seen) {
      if (it->second.voice) mixer.Stop(it->second.voice);
      it = mHeld.erase(it);
    } else {
      ++it;
    }
  }

  // Cues of the game's own moments; they are the window's, so the global pause (set by the
  // game over itself) does not hold them.
  const auto& log = engine.LogLines();
  for (; mLogSeen < log.size(); ++mLogSeen) {
    if (log[mLogSeen].text == "Level Complete Fun") OneShot(mixer, "jingle", 0.8f);
    if (log[mLogSeen].text == "Game Over Fun") OneShot(mixer, "sting", 0.8f);
  }
}

bool SoundDirector::Sounding(const std::string& key, const Mixer& mixer) const {
  auto it = mHeld.find(key);
  return it != mHeld.end() && it->second.voice && mixer.Playing(it->second.voice);
}

}  // namespace sw::audio
