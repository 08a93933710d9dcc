// The sitework executable: run a scenario, play the demo, check the content, play in a window.
#include "app/Check.h"
#include "app/Demo.h"
#include "app/Scenario.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#ifndef SW_DEFAULT_CONTENT
#define SW_DEFAULT_CONTENT "content"
#endif

int main(int argc, char** argv) {
  CLI::App app{"sitework: a construction-site game, its headless runner and content tools"};
  app.require_subcommand(1);
  app.failure_message(CLI::FailureMessage::help);

  std::string scenario;
  std::string content = SW_DEFAULT_CONTENT;
  std::string dataDir;
  const std::string contentHelp = "folder with build.json and its scenes (default: " +
                                  std::string(SW_DEFAULT_CONTENT) + ")";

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
    std::cerr << "sitework play: the window is not built in this version; use `sitework demo` or "
                 "`sitework run SCENARIO`"
              << std::endl;
    return 2;
  }
  return 2;
}
