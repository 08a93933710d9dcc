#pragma once
// What the game sounds like this frame, read from the engine and handed to the mixer:
//   - every AudioSource part: its clip, restarted on each Play(), looped where authored;
//   - the engine loop of the machine the player drives, its pitch following the throttle;
//   - a hydraulic whine while a lever axis or an off-centre lever slider moves a joint;
//   - pouring, sweeping, sawing and gravel while the matching particle effect runs;
//   - the completion jingle and the game-over sting when the game logs them.
// The global audio pause silences the sources and the machines; with time stopped (the pause
// panel) the machines fall quiet too.

#include <cstddef>
#include <map>
#include <string>

#include "app/window/audio/Clips.h"
#include "app/window/audio/Mixer.h"

namespace sw {
class Engine;
}

namespace sw::audio {

class SoundDirector {
 public:
  explicit SoundDirector(int sampleRate);
  // Brings the mixer's voices in line with the engine's state. Call once per frame with the
  // audio device locked.
  void Update(Engine& engine, Mixer& mixer);
  // Voices the director keeps for named sounds (tests).
  bool Sounding(const std::string& key, const Mixer& mixer) const;

 private:
  struct Held {
    Mixer::VoiceId voice = 0;
    unsigned plays = 0;
    bool seen = false;
  };
  void Hold(Mixer& mixer, const std::string& key, const std::string& clip, float gain, float rate);
  void OneShot(Mixer& mixer, const std::string& clip, float gain);

  std::map<std::string, Clip> mClips;
  std::map<std::string, Held> mHeld;  // by source or sound key
  std::size_t mLogSeen = 0;
  std::map<std::string, bool> mMissingReported;
};

}  // namespace sw::audio
