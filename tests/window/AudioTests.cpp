// The window's sound: the mixer and what the director makes of the game's state.
#include <cmath>
#include <vector>

#include "app/window/audio/Mixer.h"
#include "app/window/audio/SoundDirector.h"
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

TEST_F(Window_Sound, LeversWhineAndTheCuesFollowTheLog) {
  EmptyScene();
  audio::SoundDirector director(kRate);
  audio::Mixer mixer;
  director.Update(engine(), mixer);
  EXPECT_FALSE(director.Sounding("hydraulic", mixer));
  engine().Driver().SetAxis("ExcvatorArm", 1);
  director.Update(engine(), mixer);
  EXPECT_TRUE(director.Sounding("hydraulic", mixer));
  EXPECT_TRUE(director.Sounding("engine", mixer));
  engine().Driver().SetAxis("ExcvatorArm", 0);
  director.Update(engine(), mixer);
  EXPECT_FALSE(director.Sounding("hydraulic", mixer));
  EXPECT_EQ(mixer.VoiceCount(), 0);
  host().Log("Level Complete Fun");
  director.Update(engine(), mixer);
  EXPECT_EQ(mixer.VoiceCount(), 1);  // the jingle
}

}  // namespace
}  // namespace sw::test
