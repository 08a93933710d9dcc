#pragma once
// Every sound of the game, synthesised at start-up: no sample files. One-shot clips (the menu
// click, the completion jingle, the game-over sting) and seamless loops (the menu music, the
// machine engine, the hydraulic whine, pouring, sweeping, sawing, gravel).

#include <map>
#include <string>
#include <vector>

namespace sw::audio {

struct Clip {
  std::vector<float> samples;  // mono, -1..1
  int rate = 48000;
  bool loop = false;  // made to repeat without a seam
};

// The clips by name: "click", "theme", "jingle", "sting", "engine", "hydraulic", "pour",
// "sweep", "saw", "gravel". Deterministic for a sample rate.
std::map<std::string, Clip> SynthesiseClips(int rate);

}  // namespace sw::audio
