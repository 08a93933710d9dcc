// The sitework executable: run a scenario, play the demo, check the content, play in a window.
#include "app/Check.h"
#include "app/Demo.h"
#include "app/Scenario.h"
#include "app/window/PlayWindow.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#ifndef SW_DEFAULT_CONTENT
#define SW_DEFAULT_CONTENT "content"
#endif

namespace {

// The player's own data folder: $XDG_DATA_HOME/sitework, else ~/.local/share/sitework.
std::filesystem::path UserDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "sitework";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "sitework";
  return std::filesystem::path(".sitework");
}

// The last line of defence: bad input is reported where it is read, but an exception that
// escapes anyway ends the program with a message and exit code 2, not an abort and a core file.
[[noreturn]] void ReportUncaught() {
  std::cerr << "sitework: unexpected error";
  try {
    if (std::exception_ptr error = std::current_exception()) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::cerr << ": " << e.what();
  } catch (...) {
  }
  std::cerr << std::endl;
  std::_Exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  std::set_terminate(ReportUncaught);
  CLI::App app{"sitework: a construction-site game, its headless runner and content tools",
               "sitework"};
  app.require_subcommand(1);
  app.failure_message(CLI::FailureMessage::help);

  std::string scenario;
  std::string content = SW_DEFAULT_CONTENT;
  std::string dataDir;
  const std::string contentHelp =
      "folder with build.json and its scenes (default: " + std::string(SW_DEFAULT_CONTENT) + ")";

  CLI::App* run = app.add_subcommand("run", "Run a scenario file headless and check it");
  run->add_option("SCENARIO", scenario, "the scenario file (.scn)")->required();
  run->add_option("--content", content, contentHelp);
  run->add_option("--data-dir", dataDir,
                  "folder of the settings store (default: a fresh temporary folder)");

  CLI::App* demo = app.add_subcommand("demo", "Play the built-in playthroughs headless");
  demo->add_option("--content", content, contentHelp);

  CLI::App* check =
      app.add_subcommand("check", "Load every scene of the build order and report wiring errors");
  check->add_option("--content", content, contentHelp);

  CLI::App* play = app.add_subcommand("play", "Play in a window");
  sw::PlayOptions playOptions;
  std::string screenshot;
  play->add_option("--content", content, contentHelp);
  play->add_option("--data-dir", dataDir,
                   "folder of the settings store (default: $XDG_DATA_HOME/sitework)");
  play->add_option("--scene", playOptions.scene, "open this scene instead of build position 0");
  play->add_option("--frames", playOptions.frames, "stop after this many frames (0: until closed)")
      ->check(CLI::NonNegativeNumber);
  play->add_option("--screenshot", screenshot, "write a PNG of the last frame to this file");

  // CLI11 would only say that a sub-command is required; name the word it did not know.
  if (argc > 1 && argv[1][0] != '-') {
    bool known = false;
    for (const CLI::App* sub : app.get_subcommands({})) known = known || sub->check_name(argv[1]);
    if (!known) {
      std::cerr << "sitework: unknown sub-command \"" << argv[1] << "\"\n" << app.help();
      return 2;
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }

  if (run->parsed()) {
    sw::ScenarioOptions options;
    options.contentDir = content;
    options.dataDir = dataDir;
    return sw::RunScenario(scenario, options);
  }
  if (demo->parsed()) return sw::RunDemo(content, std::cout, std::cerr);
  if (check->parsed()) return sw::RunCheck(content, std::cout, std::cerr);
  if (play->parsed()) {
    playOptions.contentDir = content;
    playOptions.dataDir = dataDir.empty() ? UserDataDir() : std::filesystem::path(dataDir);
    playOptions.screenshot = screenshot;
    std::error_code ec;
    std::filesystem::create_directories(playOptions.dataDir, ec);
    if (ec) {
      std::cerr << "sitework play: cannot create the data folder " << playOptions.dataDir.string()
                << ": " << ec.message() << std::endl;
      return 2;
    }
    return sw::RunPlayWindow(playOptions);
  }
  return 2;
}
