#pragma once
// A clock a test harness owns. Each frame advances the game by exactly 1/60 s, and only while the
// frames run are fewer than the harness allows; the session reports the frames it ran and the
// pointer events it took. A harness presses, waits until the game has seen the press, lets a
// number of frames run and looks at the game log, so a real-input test plays the same game on a
// slow machine as on a fast one. Normal play never has one.

#include <filesystem>
#include <memory>
#include <string>

namespace sw::window {

// What the session tells its harness after every frame.
struct TestClockStatus {
  long frame = 0;       // frames of 1/60 s the game has run
  long downs = 0;       // pointer presses taken (mouse buttons and fingers)
  long ups = 0;         // pointer releases taken
  long moves = 0;       // pointer moves taken
  bool inSight = true;  // the window is not minimised or hidden

  bool operator==(const TestClockStatus&) const = default;
};

// The harness's side of the clock, read and told once a frame.
class TestClockLink {
 public:
  virtual ~TestClockLink() = default;
  // How many frames the harness lets the game run in all, so far.
  virtual long AllowedFrames() = 0;
  // Called after every frame with the session's status.
  virtual void Report(const TestClockStatus& status) = 0;
};

// A clock shared through a folder: the harness writes the frame count it allows to DIR/run-to
// (replacing the file whole); the game replaces DIR/clock with "FRAME DOWNS UPS MOVES INSIGHT"
// (INSIGHT 1 or 0) whenever its status changes. Null with a message when the folder cannot be
// used.
std::unique_ptr<TestClockLink> OpenFolderClock(const std::filesystem::path& dir,
                                               std::string* error);

}  // namespace sw::window
