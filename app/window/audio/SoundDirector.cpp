/*
 * Update compares every audio source with the state held for it from the last frame and turns the
 * differences into mixer calls. UpdateSource keeps one voice per sounding loop, adjusted each
 * frame, and starts one-shots without tracking them. State whose source was not seen during the
 * pass is dropped at the end, along with its voice.
 */
#include "app/window/audio/SoundDirector.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/Engine.h"
#include "engine/InputState.h"
#include "host/Rendering.h"
#include "host/Ui.h"
#include "host/Vehicle.h"

namespace sw::audio {
namespace {

// The vehicle that drives a source's conditions: the one on its own object, if any.
const VehicleController* VehicleOf(const AudioSource& source) {
  const auto* vehicle = source.Owner().Get<VehicleController>();
  return vehicle && vehicle->ActiveAndEnabled() ? vehicle : nullptr;
}

// Whether a loop's conditions let it sound (one with none always may).
bool ConditionsHold(Engine& engine, const AudioSource& source) {
  // The conditions are alternatives: one that holds is enough.
  const bool any = source.whileDriven || !source.whileAxes.empty() || source.whileSliderOffCentre;
  if (!any) return true;
  if (source.whileDriven) {
    const VehicleController* vehicle = VehicleOf(source);
    if (vehicle && vehicle->AcceptsInput()) return true;
  }
  for (const std::string& axis : source.whileAxes)
    if (std::abs(engine.Driver().GetAxis(axis)) >= 1.0f) return true;
  // Centre is the midpoint of the range: on a 0 to 1 slider, 0.5005 still counts as centred and
  // 0.502 does not.
  if (source.whileSliderOffCentre) {
    const auto* slider = source.Owner().Get<Slider>();
    if (slider && slider->ActiveAndEnabled() &&
        std::abs(slider->Value() - (slider->minValue + slider->maxValue) * 0.5f) > 1e-3f)
      return true;
  }
  return false;
}

// How far the pitch axis (with the vehicle's pedal) is pushed, 0..1.
float Push(Engine& engine, const AudioSource& source) {
  // Axis and pedal are added with their signs before the limit, so 0.6 and 0.7 give 1, while
  // opposite pushes cancel out.
  if (source.pitchAxis.empty()) return 0.0f;
  float push = engine.Driver().GetAxis(source.pitchAxis);
  if (const VehicleController* vehicle = VehicleOf(source)) push += vehicle->throttleButton;
  return std::min(std::abs(push), 1.0f);
}

}  // namespace

// The mixer keeps pointers into this map, so it stays unchanged from here on and must outlive the
// voices. The clips have to be made at the output's rate, since the mixer does not resample them.
SoundDirector::SoundDirector(int sampleRate) : mClips(SynthesiseClips(sampleRate)) {}

std::string SoundDirector::KeyOf(const AudioSource& source) {
  // The dot keeps pairs apart: 1 and 23 give "1.23", 12 and 3 give "12.3".
  return std::to_string(source.Slot()) + "." + std::to_string(source.Generation());
}

void SoundDirector::Hold(Mixer& mixer, Held& held, const std::string& clip, float gain,
                         float rate) {
  // Also restarts a voice that ran out, as happens when a looping source names a one-shot clip.
  if (!held.voice || !mixer.Playing(held.voice))
    held.voice = mixer.Play(mClips.at(clip), 0.0f, rate);
  mixer.Set(held.voice, gain, rate);
}

void SoundDirector::UpdateSource(Engine& engine, AudioSource& source, Mixer& mixer) {
  // Returning before the source is marked as seen lets Update stop a loop it still holds.
  if (source.clip.empty()) return;
  if (!mClips.count(source.clip)) {
    if (!mMissingReported[source.clip])
      std::cerr << "sitework play: no sound called \"" << source.clip << "\"\n";
    mMissingReported[source.clip] = true;
    return;
  }
  Held& held = mHeld[KeyOf(source)];
  held.seen = true;
  const bool active = source.ActiveAndEnabled();
  const bool cameIntoView = active && !held.active;
  held.active = active;
  float gain = std::clamp(source.volume, 0.0f, 1.0f);
  // Silenced loops keep their voice at zero gain, so they run on unheard and glide back.
  if (engine.AudioPaused() && !source.ignoreListenerPause) gain = 0;
  if (engine.TimeScale() <= 0.0f && source.silentWhenTimeStops) gain = 0;

  if (source.loop) {
    if (active && source.Started() && ConditionsHold(engine, source)) {
      const float push = Push(engine, source);
      // With a pitch axis, push 0 gives 0.4 of the gain and 0.8 of the pitch, push 0.5 gives 0.7
      // and 1.15, and push 1 gives 1.0 and 1.5.
      const bool revs = !source.pitchAxis.empty();
      Hold(mixer, held, source.clip, gain * (revs ? 0.4f + 0.6f * push : 1.0f),
           std::max(source.pitch, 0.01f) * (revs ? 0.8f + 0.7f * push : 1.0f));
    } else if (held.voice) {
      mixer.Stop(held.voice);
      held.voice = 0;
    }
    return;
  }
  bool play = false;
  if (source.PlayCount() != held.plays) {
    // The count is taken over even when nothing sounds, so plays made while inactive or silenced
    // are not caught up later, and several since the last update make one sound.
    held.plays = source.PlayCount();
    play = active;
  }
  // Authored to play on awake, a one-shot plays again each time its object shows.
  if (cameIntoView && source.playOnAwake) play = true;
  if (play && gain > 0) mixer.Play(mClips.at(source.clip), gain, std::max(source.pitch, 0.01f));
}

void SoundDirector::Update(Engine& engine, Mixer& mixer) {
  for (auto& [key, held] : mHeld) held.seen = false;
  engine.ForEachComponent(ComponentKind::Audio, [&](Component& c) {
    UpdateSource(engine, static_cast<AudioSource&>(c), mixer);
  });
  // Sounds of sources that are gone glide out and stop.
  for (auto it = mHeld.begin(); it != mHeld.end();) {
    if (!it->second.seen) {
      if (it->second.voice) mixer.Stop(it->second.voice);
      it = mHeld.erase(it);
    } else {
      ++it;
    }
  }
}

bool SoundDirector::Sounding(const AudioSource& source, const Mixer& mixer) const {
  auto it = mHeld.find(KeyOf(source));
  return it != mHeld.end() && it->second.voice && mixer.Playing(it->second.voice);
}

}  // namespace sw::audio
