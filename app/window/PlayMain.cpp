// sitework-play: the game in a window (started by `sitework play`).
#include <CLI/CLI.hpp>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <filesystem>
#include <iostream>
#include <string>

#include "app/ContentLocation.h"
#include "app/window/PlayWindow.h"
#include "app/window/TestClock.h"

namespace {

// The player's own data folder: $XDG_DATA_HOME/sitework, else ~/.local/share/sitework.
std::filesystem::path UserDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "sitework";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "sitework";
  return std::filesystem::path(".sitework");
}

// The software GL allocates and frees its per-frame blocks (bins, vertices) by the megabyte;
// with the C library's defaults each frame gave the freed top of the heap back to the system
// and faulted fresh pages in again, about a tenth of the main thread's drawing time. Freed
// memory is kept for reuse instead, and blocks up to 32 MB come from the heap.
void KeepFreedMemory() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 16 << 20);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemory();
  CLI::App app{"sitework play: the construction-site game in a window", "sitework play"};
  app.failure_message(CLI::FailureMessage::help);
  sw::PlayOptions options;
  std::string content = sw::FindContentDir(sw::ExecutableDir()).string();
  std::string dataDir;
  std::string screenshot;
  app.add_option("--content", content,
                 "folder with build.json and its scenes (default: " + content + ")");
  app.add_option("--data-dir", dataDir,
                 "folder of the settings store (default: $XDG_DATA_HOME/sitework)");
  app.add_option("--scene", options.scene, "open this scene instead of build position 0");
  app.add_option("--frames", options.frames,
                 "stop after this many frames of 1/60 s each (0: until closed)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", screenshot, "write a PNG of the last frame to this file");
  app.add_option("--width", options.width, "window width in pixels")->check(CLI::Range(320, 7680));
  app.add_option("--height", options.height, "window height in pixels")
      ->check(CLI::Range(240, 4320));
  app.add_flag("--mute", options.mute, "play without sound");
  std::string setup;
  app.add_option("--setup", setup,
                 "scenario commands to run before the first frame (load, store, click, run ...)");
  app.add_flag("--profile", options.profile,
               "print the main thread's CPU time per frame (logic, world, UI) at the end");
  app.add_flag("--unpaced", options.unpaced,
               "draw frames as fast as the machine can: no vsync, no frame limiter (benchmarks)");
  app.add_flag("--no-world", options.noWorld, "draw a plain backdrop instead of the 3D world");
  std::string record;
  app.add_option("--record", record,
                 "write the session to FILE as it goes, as a scenario `sitework run` replays");
  std::string testClock;
  app.add_option("--test-clock", testClock,
                 "for test harnesses: frames of exactly 1/60 s, run only up to the count in "
                 "DIR/run-to; the frames run and pointer events taken go to DIR/clock")
      ->excludes("--frames");
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  options.contentDir = content;
  options.dataDir = dataDir.empty() ? UserDataDir() : std::filesystem::path(dataDir);
  options.screenshot = screenshot;
  options.setup = setup;
  options.record = record;
  if (!testClock.empty()) {
    std::string error;
    options.testClock = sw::window::OpenFolderClock(testClock, &error);
    if (!options.testClock) {
      std::cerr << "sitework play: " << error << std::endl;
      return 2;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) {
    std::cerr << "sitework play: cannot create the data folder " << options.dataDir.string() << ": "
              << ec.message() << std::endl;
    return 2;
  }
  return sw::RunPlayWindow(options);
}
