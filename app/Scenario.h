#pragma once
// Scenario files: one command a line, `#` starts a comment. They drive the real game headless
// and check what happened.

#include "engine/Engine.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sw {

// State of one scenario run, passed to every command.
struct ScenarioContext {
  Engine& engine;
  std::string file;
  int line = 0;
  int failures = 0;
  // Reports a failed expectation (the run goes on and exits 1 at the end).
  void Fail(const std::string& expected, const std::string& actual);
  // Finds an object by path; on failure sets `error` and returns null.
  SceneObject* Object(const std::string& path, std::string* error) const;
};

// A command returns false with `error` set on a scenario error (bad argument, unknown path),
// which stops the run with exit code 2.
using ScenarioCommand =
    std::function<bool(ScenarioContext&, const std::vector<std::string>& args, std::string* error)>;
using ScenarioCommandTable = std::map<std::string, ScenarioCommand, std::less<>>;

void RegisterCoreCommands(ScenarioCommandTable& table);
// `tap` and `drive`: pointer taps through the main camera and driving a vehicle to a point.
void RegisterPhysicsCommands(ScenarioCommandTable& table);
// `ads KEY VALUE`: the simulated advertising network.
void RegisterAdsCommands(ScenarioCommandTable& table);

// Splits a line into words; a word in double quotes may hold blanks. False on an open quote.
bool SplitScenarioLine(const std::string& line, std::vector<std::string>* words);

// Number parsing for commands: false unless the whole word is a number.
bool ParseNumber(const std::string& word, double* value);

struct ScenarioOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;  // empty: a fresh temporary folder
  bool echoLog = true;            // print game log lines to standard output
};

// Runs a scenario file. Returns the exit code: 0 all expectations held, 1 an expectation
// failed, 2 a scenario or scene error.
int RunScenario(const std::filesystem::path& file, const ScenarioOptions& options);

}  // namespace sw
