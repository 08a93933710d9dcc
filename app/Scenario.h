#pragma once
// Scenario files: one command a line, `#` starts a comment. They drive the real game headless
// and check what happened.

#include "engine/Engine.h"

#include <filesystem>
#include <functional>
#include <iostream>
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
  std::string command;             // the current line, as written
  std::ostream* out = &std::cout;  // `print` output (game log lines go here too)
  std::ostream* err = &std::cerr;  // failed expectations and notes
  // Reports a failed expectation (the run goes on and exits 1 at the end).
  void Fail(const std::string& expected, const std::string& actual);
  // A remark on standard error that fails nothing ("click /A: /A is not interactable").
  void Note(const std::string& text) const;
  // Finds an object by path; on failure sets `error` and returns null.
  SceneObject* Object(const std::string& path, std::string* error) const;
  // The part of type T (named `part` in messages) on the object at `path`; on failure sets
  // `error` and returns null.
  template <class T>
  T* Part(const std::string& path, const char* part, std::string* error) const {
    SceneObject* object = Object(path, error);
    if (!object) return nullptr;
    T* found = object->Get<T>();
    if (!found) *error = std::string("no ") + part + " on " + path;
    return found;
  }
};

// A command gets the words after its name and returns false with `error` set on a scenario
// error (bad argument, unknown path), which stops the run with exit code 2. A line is looked up
// by its first two words first ("expect text", "ads init"), then by its first word.
using ScenarioCommand =
    std::function<bool(ScenarioContext&, const std::vector<std::string>& args, std::string* error)>;
using ScenarioCommandTable = std::map<std::string, ScenarioCommand, std::less<>>;

// The program, the store, time, input, UI presses, transforms and calls; calls the next one.
void RegisterCoreCommands(ScenarioCommandTable& table);
// The `expect` forms and `print`.
void RegisterExpectCommands(ScenarioCommandTable& table);
// `tap` and `drive`: pointer taps through the main camera and driving a vehicle to a point.
void RegisterPhysicsCommands(ScenarioCommandTable& table);
// `ads KEY VALUE`: the simulated advertising network.
void RegisterAdsCommands(ScenarioCommandTable& table);

// The command for a line's words (two-word names first); `used` is how many words name it.
const ScenarioCommand* FindScenarioCommand(const ScenarioCommandTable& table,
                                           const std::vector<std::string>& words, size_t* used);

// Scenario files are short lists of commands; a longer one is refused before it fills memory.
constexpr size_t kMaxScenarioBytes = 16u << 20;

// The lines of a scenario file; false when it cannot be read (a folder, a missing file, more
// than kMaxScenarioBytes), with the reason in `problem`. With `allowStreams` a pipe or a device
// is read too, up to the same size (a scenario piped in).
bool ReadScenarioLines(const std::filesystem::path& file, std::vector<std::string>* lines,
                       std::string* problem = nullptr, bool allowStreams = true);

// The lines of a scenario's text, without a leading byte-order mark.
void SplitScenarioText(const std::string& text, std::vector<std::string>* lines);

// Splits a line into words; a word in double quotes may hold blanks. False on an open quote.
bool SplitScenarioLine(const std::string& line, std::vector<std::string>* words);

// Number parsing for commands: false unless the whole word is a number.
bool ParseNumber(const std::string& word, double* value);

struct ScenarioOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;                   // empty: a fresh store in memory, never written
  bool echoLog = true;                             // print game log lines to standard output
  std::ostream* out = nullptr;                     // standard output when null
  std::ostream* err = nullptr;                     // standard error when null
  const ScenarioCommandTable* commands = nullptr;  // AllScenarioCommands() when null
};

// Every command: the core ones, taps and driving, the advertising network.
ScenarioCommandTable AllScenarioCommands();

// Runs a scenario file. Returns the exit code: 0 all expectations held, 1 an expectation
// failed, 2 a scenario or scene error. A comment line "# content: DIR" before the first command
// names the content folder (relative to the scenario's folder) and takes the place of
// `contentDir`.
int RunScenario(const std::filesystem::path& file, const ScenarioOptions& options);

// The same for lines already read; `label` names them in messages and a "# content:" directive
// is taken relative to `scenarioDir`.
int RunScenarioLines(const std::vector<std::string>& lines, const std::string& label,
                     const std::filesystem::path& scenarioDir, const ScenarioOptions& options);

}  // namespace sw
