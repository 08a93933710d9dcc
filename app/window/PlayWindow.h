#pragma once
// `sitework play`: the game in a window. Each frame: platform events to the UI layer (presses on
// UI elements) or to the engine (taps on the 3D view, keys as axes), one engine frame, then the
// world, the UI, the screen fade and the advertisement overlays.

#include <filesystem>
#include <memory>
#include <string>

namespace sw {

namespace window {
class TestClockLink;
}

struct PlayOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;
  int frames = 0;                    // stop after this many frames of 1/60 s (0: until closed)
  std::filesystem::path screenshot;  // PNG of the last frame, when set
  std::string scene;                 // scene to open instead of build position 0
  int width = 1280;                  // window size in pixels
  int height = 720;
  bool mute = false;            // open no audio device
  std::filesystem::path setup;  // scenario commands run before the first frame
  bool profile = false;         // print the CPU time per frame when the window closes
  bool noWorld = false;         // a plain backdrop instead of the 3D world (golden images)
  bool unpaced = false;         // no vsync and no frame limiter (benchmarks)
  // Draw the 3D view at a share of the window's pixels that holds the frame rate, the UI at
  // full resolution (the page on a phone's screen).
  bool adaptiveResolution = false;
  int shadowMapSize = 0;  // texels a side of the sun's depth map (0: the renderer's own)
  // A harness's clock: frames of exactly 1/60 s, run only as far as it allows (tests only).
  std::shared_ptr<window::TestClockLink> testClock;
  std::filesystem::path record;  // the session written here as a scenario, when set
};

// Runs the window until it is closed or the game quits. Returns the exit code.
int RunPlayWindow(const PlayOptions& options);

// The same window a frame at a time, for a host whose own event loop calls each frame (the
// browser, where a loop of our own would never let the page draw or take input).
class PlaySession {
 public:
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;
  ~PlaySession();
  // Opens the window and boots the game. Null when it cannot start: the reason is printed and
  // *exitCode says how it failed.
  static std::unique_ptr<PlaySession> Start(const PlayOptions& options, int* exitCode);
  // One frame: events, the game, the picture. False once the window closed, the game quit or a
  // recorded run reached its last frame.
  bool Step();
  // The host called no Step for a while (a page in the background): the next frame takes the
  // time of one frame, not of the pause.
  void Resume();
  // The share of the window's pixels, in each direction, the 3D view is drawn at.
  float WorldScale() const;
  // The window's safe area (clear of a notch and rounded corners), inset from each edge by
  // these window units; anchored placements with `safeArea` keep to it from the next frame on.
  // A page reads them from its CSS; a desktop window has none.
  void SetSafeArea(float left, float top, float right, float bottom);
  // Gives back what the UI held and returns the exit code.
  int Finish();
  // The session recorded so far as a scenario, with the expectations it would end with now;
  // empty unless the session records (PlayOptions::record).
  std::string Recording() const;
  // The game's time stands still (its pause panel, game over).
  bool TimeStopped() const;

 private:
  struct State;
  explicit PlaySession(std::unique_ptr<State> state);
  std::unique_ptr<State> mState;
};

}  // namespace sw
