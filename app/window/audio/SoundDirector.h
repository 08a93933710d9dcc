#pragma once
// What the game sounds like this frame, read from the AudioSource parts the content authors on
// its objects and handed to the mixer:
//   - a one-shot plays on each Play(), and, authored to play on awake, each time it comes into
//     view (a panel's jingle when the panel shows);
//   - a loop sounds while it is started (Play() or play on awake), active and enabled, and while
//     one of its conditions holds, if it has any: the vehicle on its object is driven, one of
//     its axes is at full deflection, the slider on its object is off centre;
//   - a loop's pitch axis raises its rate and loudness with the axis (an engine with its throttle);
//   - the global audio pause silences every source not authored to sound through it, and with
//     time stopped (the pause panel) the sources authored to fall quiet then do.
// It knows no machine, axis or log line of the game by name.

#include <cstddef>
#include <map>
#include <string>

#include "app/window/audio/Clips.h"
#include "app/window/audio/Mixer.h"

namespace sw {
class Engine;
class AudioSource;
}  // namespace sw

namespace sw::audio {

class SoundDirector {
 public:
  explicit SoundDirector(int sampleRate);
  // Brings the mixer's voices in line with the engine's state. Call once per frame with the
  // audio device locked.
  void Update(Engine& engine, Mixer& mixer);
  // Whether the loop of `source` is sounding (tests).
  bool Sounding(const AudioSource& source, const Mixer& mixer) const;

 private:
  struct Held {
    Mixer::VoiceId voice = 0;
    unsigned plays = 0;
    bool active = false;  // active and enabled at the last update
    bool seen = false;
  };
  static std::string KeyOf(const AudioSource& source);
  void UpdateSource(Engine& engine, AudioSource& source, Mixer& mixer);
  void Hold(Mixer& mixer, Held& held, const std::string& clip, float gain, float rate);

  std::map<std::string, Clip> mClips;
  std::map<std::string, Held> mHeld;  // by source
  std::map<std::string, bool> mMissingReported;
};

}  // namespace sw::audio
