/*
 * Reads the whole script first, then splits, looks up and runs its lines in order against one
 * engine and one shared context. The first line that fails ends the run, and what earlier commands
 * did to the engine stays done.
 */
#include "app/window/SetupScript.h"

#include <iostream>
#include <vector>

#include "app/Scenario.h"

namespace sw::window {

bool RunSetupScript(Engine& engine, const std::filesystem::path& file, std::string* error) {
  std::vector<std::string> lines;
  std::string problem;
  // A regular file of bounded size, as for `sitework run`; never a device or a pipe.
  if (!ReadScenarioLines(file, &lines, &problem, false)) {
    *error = "cannot read the setup file " + file.string() + ": " + problem;
    return false;
  }
  const ScenarioCommandTable table = AllScenarioCommands();
  ScenarioContext ctx{engine, file.string(), 0, 0, {}, &std::cerr, &std::cerr};
  std::vector<std::string> words;
  for (const std::string& line : lines) {
    // Counted before empty lines are skipped, so they still advance the number shown in messages.
    ++ctx.line;
    ctx.command = line;
    const std::string where = file.string() + ":" + std::to_string(ctx.line) + ": ";
    if (!SplitScenarioLine(line, &words)) {
      *error = where + "an open quote";
      return false;
    }
    if (words.empty()) continue;
    size_t used = 0;
    const ScenarioCommand* command = FindScenarioCommand(table, words, &used);
    if (!command) {
      *error = where + "unknown command \"" + words[0] + "\"";
      return false;
    }
    // The first `used` words name the command: with `used` at 2, a line of five words leaves three
    // arguments.
    const std::vector<std::string> args(words.begin() + static_cast<std::ptrdiff_t>(used),
                                        words.end());
    std::string why;
    if (!(*command)(ctx, args, &why)) {
      *error = where + why;
      return false;
    }
  }
  return true;
}

}  // namespace sw::window
