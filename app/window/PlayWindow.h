#pragma once
// `sitework play`: the game in a window (SDL2, OpenGL, Dear ImGui).

#include <filesystem>
#include <string>

namespace sw {

struct PlayOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;
  int frames = 0;                     // stop after this many frames (0: until closed)
  std::filesystem::path screenshot;   // PNG of the last frame, when set
  std::string scene;                  // scene to open instead of build position 0
};

// Runs the window until it is closed or the game quits. Returns the exit code.
int RunPlayWindow(const PlayOptions& options);

}  // namespace sw
