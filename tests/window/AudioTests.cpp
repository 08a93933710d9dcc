// The window's sound: the mixer and what the director makes of the game's state.
#include <cmath>
#include <vector>

#include "app/window/audio/Mixer.h"
#include "app/window/audio/SoundDirector.h"
#include "app/window/platform/AudioFeed.h"
#include "engine/InputState.h"
#include "host/Host.h"
#include "host/Rendering.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

constexpr int kRate = 8000;

float Peak(audio::Mixer& mixer, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
  mixer.Mix(out.data(), frames);
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(Window_Mixer, OneShotsEndLoopsRepeatAndGainScales) {
  audio::Clip once;
  once.samples.assign(100, 0.5f);
  audio::Clip loop = once;
  loop.loop = true;
  audio::Mixer mixer;
  const auto a = mixer.Play(once, 1.0f);
  const auto b = mixer.Play(loop, 1.0f);
  Peak(mixer, 150);
  EXPECT_FALSE(mixer.Playing(a));
  EXPECT_TRUE(mixer.Playing(b));
  mixer.Set(b, 0.0f, 1.0f);
  Peak(mixer, 64);  // glides down over one buffer
  EXPECT_EQ(Peak(mixer, 64), 0.0f);
  mixer.Stop(b);
  EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST(Window_Mixer, VoicesSumIntoTheseSamples) {
  // What the mixer writes, sample by sample: one-shots start at their gain, a loop reads across
  // its end back into its first sample, and the sum goes through the soft limit (tanh).
  struct Voice {
    std::vector<float> samples;
    bool loop;
    float rate;
  };
  struct Row {
    const char* name;
    std::vector<Voice> voices;  // each played at gain 1
    int settle;                 // frames mixed and dropped first (a loop glides in over them)
    std::vector<float> expected;
  } rows[] = {
      {"a one-shot starts at full gain",
       {{{0.5f, 0.5f, 0.5f, 0.5f}, false, 1}},
       0,
       {std::tanh(0.5f), std::tanh(0.5f), std::tanh(0.5f), std::tanh(0.5f)}},
      {"two loud voices are limited softly",
       {{{0.8f, 0.8f}, false, 1}, {{0.8f, -0.8f}, false, 1}},
       0,
       {std::tanh(1.6f), 0, 0, 0}},
      {"a loop reads past its last sample into its first",
       {{{0.0f, 0.8f}, true, 0.75f}},
       1,
       {std::tanh(0.6f), std::tanh(0.4f), std::tanh(0.2f), std::tanh(0.8f)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<audio::Clip> clips;
    for (const Voice& v : row.voices) clips.push_back({v.samples, kRate, v.loop});
    audio::Mixer mixer;
    for (size_t i = 0; i < clips.size(); ++i) mixer.Play(clips[i], 1.0f, row.voices[i].rate);
    std::vector<float> out(2 * static_cast<size_t>(std::max(row.settle, 1)), 0.0f);
    if (row.settle > 0) mixer.Mix(out.data(), row.settle);
    const int frames = static_cast<int>(row.expected.size());
    out.assign(2 * row.expected.size(), 0.0f);
    mixer.Mix(out.data(), frames);
    for (int i = 0; i < frames; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(out[2 * i], row.expected[i], 1e-5f);
      EXPECT_EQ(out[2 * i + 1], out[2 * i]);
    }
  }
}

TEST(Window_Clips, EverySoundIsMadeAndStaysInRange) {
  const auto clips = audio::SynthesiseClips(kRate);
  for (const char* name : {"click", "theme", "jingle", "sting", "engine", "hydraulic", "pour",
                           "sweep", "saw", "gravel"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(clips.count(name));
    const audio::Clip& c = clips.at(name);
    ASSERT_FALSE(c.samples.empty());
    float peak = 0;
    for (float s : c.samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
  }
  EXPECT_FALSE(clips.at("click").loop);
  EXPECT_TRUE(clips.at("engine").loop);
}

using Window_Sound = EngineFixture;

TEST_F(Window_Sound, AClickPlaysOnEveryPlayAndThePauseHoldsTheMusic) {
  LoadJson(R"({ "name": "T", "objects": [
    { "name": "Menu", "components": [ { "type": "AudioSource", "clip": "click" } ] },
    { "name": "Music", "components": [
        { "type": "AudioSource", "clip": "theme", "loop": true, "playOnAwake": true } ] } ] })");
  audio::SoundDirector director(kRate);
  audio::Mixer mixer;
  director.Update(engine(), mixer);
  EXPECT_EQ(mixer.VoiceCount(), 1);  // the music started with its scene
  auto& click = *Find("/Menu").Get<AudioSource>();
  click.Play();
  director.Update(engine(), mixer);
  EXPECT_EQ(mixer.VoiceCount(), 2);
  director.Update(engine(), mixer);
  EXPECT_EQ(mixer.VoiceCount(), 2);  // not again until played again
  click.Play();
  director.Update(engine(), mixer);
  EXPECT_EQ(mixer.VoiceCount(), 3);

  std::vector<float> out(2000, 0.0f);
  mixer.Mix(out.data(), 1000);  // the clicks end
  engine().SetAudioPaused(true);
  director.Update(engine(), mixer);
  mixer.Mix(out.data(), 1000);
  std::fill(out.begin(), out.end(), 0.0f);
  mixer.Mix(out.data(), 1000);
  for (float s : out) ASSERT_EQ(s, 0.0f);
  EXPECT_EQ(mixer.VoiceCount(), 1);  // held silent, not forgotten
}

// A lever's whine, authored as a loop that sounds while its axis is held over, and a panel's
// cue, authored to play when the panel shows.
constexpr const char* kMachineScene = R"({ "name": "T", "objects": [
    { "name": "Arm", "components": [ { "type": "AudioSource", "clip": "hydraulic", "loop": true,
        "playOnAwake": true, "silentWhenTimeStops": true, "whileAxes": ["Lever"] } ] },
    { "name": "Panel", "active": false, "components": [ { "type": "AudioSource",
        "clip": "CLIP", "playOnAwake": true, "volume": 0.8, "ignoreListenerPause": true } ] } ] })";

std::string MachineScene(const std::string& cue) {
  std::string json = kMachineScene;
  json.replace(json.find("CLIP"), 4, cue);
  return json;
}

TEST_F(Window_Sound, ALoopSoundsWhileItsConditionHoldsAndACueWhenItsPanelShows) {
  LoadJson(MachineScene("jingle"));
  audio::SoundDirector director(kRate);
  audio::Mixer mixer;
  const auto& arm = *Find("/Arm").Get<AudioSource>();
  director.Update(engine(), mixer);
  EXPECT_FALSE(director.Sounding(arm, mixer));
  engine().Driver().SetAxis("Lever", 1);
  director.Update(engine(), mixer);
  EXPECT_TRUE(director.Sounding(arm, mixer));
  engine().Driver().SetAxis("Lever", 0.5f);  // not yet at the stop: the joint is not driven
  director.Update(engine(), mixer);
  EXPECT_FALSE(director.Sounding(arm, mixer));
  std::vector<float> out(2 * 4096, 0.0f);
  mixer.Mix(out.data(), 4096);  // the whine glides out
  EXPECT_EQ(mixer.VoiceCount(), 0);
  Find("/Panel").SetActive(true);
  director.Update(engine(), mixer);
  EXPECT_EQ(mixer.VoiceCount(), 1);  // the cue, once
  director.Update(engine(), mixer);
  EXPECT_EQ(mixer.VoiceCount(), 1);
}

TEST_F(Window_Sound, EachPanelPlaysItsOwnCueThroughTheGlobalPause) {
  struct Row {
    const char* name;
    const char* clip;
    bool paused;  // game over pauses the sound before its panel shows
  } rows[] = {
      {"level complete", "jingle", false},
      {"game over", "sting", true},
  };
  const auto clips = audio::SynthesiseClips(kRate);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    LoadJson(MachineScene(row.clip));
    audio::SoundDirector director(kRate);
    audio::Mixer mixer;
    director.Update(engine(), mixer);
    engine().SetAudioPaused(row.paused);
    Find("/Panel").SetActive(true);
    director.Update(engine(), mixer);
    const std::vector<float>& cue = clips.at(row.clip).samples;
    const int frames = 512;
    ASSERT_GE(cue.size(), static_cast<size_t>(frames));
    std::vector<float> out(2 * frames, 0.0f);
    mixer.Mix(out.data(), frames);
    for (int i = 0; i < frames; ++i)
      ASSERT_NEAR(out[2 * i], std::tanh(0.8f * cue[static_cast<size_t>(i)]), 1e-5f) << i;
  }
}

TEST_F(Window_Sound, MachinesFallQuietWhileTimeStandsOrTheSoundIsPaused) {
  struct Row {
    const char* name;
    float timeScale;
    bool paused, heard;
  } rows[] = {
      {"playing", 1, false, true},
      {"time stopped by the pause panel", 0, false, false},
      {"the sound paused", 1, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    LoadJson(MachineScene("jingle"));
    host().SetTimeScale(row.timeScale);
    engine().SetAudioPaused(row.paused);
    engine().Driver().SetAxis("Lever", 1);
    audio::SoundDirector director(kRate);
    audio::Mixer mixer;
    std::vector<float> out(2 * 256, 0.0f);
    director.Update(engine(), mixer);
    mixer.Mix(out.data(), 256);  // a new loop glides in over one buffer
    std::fill(out.begin(), out.end(), 0.0f);
    director.Update(engine(), mixer);
    mixer.Mix(out.data(), 256);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    if (row.heard)
      EXPECT_GT(peak, 0.05f);
    else
      EXPECT_EQ(peak, 0.0f);
  }
}

// The page's worklet is fed once a frame: it is kept at least 0.1 s ahead, further after a slow
// frame (one and a half of it, and 50 ms), never more than 0.5 s, and not fed while ahead enough.
TEST(Window_AudioFeed, TheWorkletIsKeptAheadOfTheNextFrame) {
  struct Row {
    const char* name;
    int queued;
    double frameSeconds;
    int frames;
  } rows[] = {
      {"first frame, empty", 0, 0, 4800},
      {"a 60 fps frame tops up to 0.1 s", 3000, 1 / 60.0, 1800},
      {"a 200 ms frame: 0.35 s ahead", 4800, 0.2, 16800 - 4800},
      {"a stall: at most 0.5 s", 0, 3.0, 24000},
      {"ahead enough: nothing", 6000, 1 / 60.0, 0},
      {"a clock that went back counts as no time", 0, -1.0, 4800},
      {"a bad figure from the worklet counts as empty", -5, 0, 4800},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(window::FramesToFeed(row.queued, 48000, row.frameSeconds), row.frames);
  }
  EXPECT_EQ(window::FramesToFeed(0, 0, 0.1), 0);
}

}  // namespace
}  // namespace sw::test
