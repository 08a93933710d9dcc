// The sitework executable: run a scenario, play the demo, check the content, play in a window.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/Check.h"
#include "app/ContentLocation.h"
#include "app/Demo.h"
#include "app/Scenario.h"

namespace {

// `sitework play ARGS` runs the window program that sits next to this one with ARGS.
int LaunchWindow(int argc, char** argv) {
  const std::filesystem::path window = sw::ExecutableDir() / "sitework-play";
  std::vector<char*> args{const_cast<char*>(window.c_str())};
  for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execv(window.c_str(), args.data());
  std::cerr << "sitework play: cannot start " << window.string() << ": " << std::strerror(errno)
            << '\n';
  return 2;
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

  if (argc > 1 && std::strcmp(argv[1], "play") == 0) return LaunchWindow(argc - 2, argv + 2);

  std::string scenario;
  std::string content = sw::FindContentDir(sw::ExecutableDir()).string();
  std::string dataDir;
  const std::string contentHelp =
      "folder with build.json and its scenes (default: " + content + ")";

  CLI::App* run = app.add_subcommand("run", "Run a scenario file headless and check it");
  run->add_option("SCENARIO", scenario, "the scenario file (.scn)")->required();
  run->add_option("--content", content, contentHelp);
  run->add_option("--data-dir", dataDir,
                  "folder of the settings store (default: a fresh store in memory)");

  CLI::App* demo = app.add_subcommand("demo", "Play the built-in playthroughs headless");
  demo->add_option("--content", content, contentHelp);

  CLI::App* check =
      app.add_subcommand("check", "Load every scene of the build order and report wiring errors");
  check->add_option("--content", content, contentHelp);

  // Handled above, before parsing: the window program reads its own options.
  app.add_subcommand("play", "Play in a window (sitework play --help lists its options)");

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
  return 2;
}
