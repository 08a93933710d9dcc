// Reading and running scenario files: words, numbers, the command loop, the output and the exit
// code.
#include "app/Scenario.h"

#include "app/GameRegistry.h"
#include "engine/TextFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <system_error>

namespace sw {

void ScenarioContext::Fail(const std::string& expected, const std::string& actual) {
  ++failures;
  *err << file << ":" << line << ": expected " << expected << ", actual " << actual << " ("
       << command << ")" << std::endl;
}

void ScenarioContext::Note(const std::string& text) const {
  *err << file << ":" << line << ": " << text << std::endl;
}

SceneObject* ScenarioContext::Object(const std::string& path, std::string* error) const {
  // The empty test comes first because front() on an empty string is undefined.
  if (path.empty() || path.front() != '/') {
    *error = "expected a path from the scene root like /Canvas/pnPause, got \"" + path + "\"";
    return nullptr;
  }
  SceneObject* object = engine.Find(path);
  if (!object) *error = "no object at " + path;
  return object;
}

// Quotes count only at the start of a word: a"b c" gives the two words a"b and c", while "b c"
// gives one. An empty pair of quotes gives an empty word. On false, `words` keeps the words read
// before the bad one.
bool SplitScenarioLine(const std::string& line, std::vector<std::string>* words) {
  words->clear();
  size_t i = 0;
  const size_t n = line.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < n) {
    while (i < n && blank(line[i])) ++i;
    if (i == n || line[i] == '#') break;  // a word that starts with # begins a comment
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
          continue;
        }
        word += c;
      }
      // A closing quote must end the word: "a"b is refused just like a quote left open.
      if (!closed || (i < n && !blank(line[i]))) return false;
    } else {
      while (i < n && !blank(line[i])) word += line[i++];
    }
    words->push_back(std::move(word));
  }
  return true;
}

bool ParseNumber(const std::string& word, double* value) {
  const char* begin = word.data();
  const char* end = word.data() + word.size();
  // from_chars takes a minus sign but no plus, so a plus is skipped here; a lone + then leaves
  // nothing and is refused.
  if (begin != end && *begin == '+') ++begin;
  if (begin == end) return false;
  double parsed = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, parsed);
  // "1.5s" fails because parsing stops at the s, "1e999" because it is out of range, and "inf" and
  // "nan" because from_chars accepts them but they are not finite. `value` is untouched on
  // failure.
  if (ec != std::errc() || ptr != end || !std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}

bool ReadScenarioLines(const std::filesystem::path& file, std::vector<std::string>* lines,
                       std::string* problem, bool allowStreams) {
  // The reason goes into a local first because `problem` may be null. `lines` changes only when
  // the read succeeds.
  std::string text, why;
  if (!ReadWholeFile(file, &text, &why, allowStreams, kMaxScenarioBytes)) {
    if (problem) *problem = why;
    return false;
  }
  SplitScenarioText(text, lines);
  return true;
}

void SplitScenarioText(const std::string& text, std::vector<std::string>* lines) {
  lines->clear();
  std::istringstream in(text);
  // Blank lines are kept so that index + 1 stays the line number in messages. A carriage return
  // stays at the end of its line; the word splitter treats it as a blank.
  for (std::string line; std::getline(in, line);) lines->push_back(line);
  // Editors may start a UTF-8 file with a byte-order mark; it is not part of the first command.
  if (!lines->empty() && (*lines)[0].rfind("\xEF\xBB\xBF", 0) == 0) (*lines)[0].erase(0, 3);
}

ScenarioCommandTable AllScenarioCommands() {
  ScenarioCommandTable table;
  RegisterCoreCommands(table);
  RegisterPhysicsCommands(table);
  RegisterAdsCommands(table);
  return table;
}

namespace {

// "# content: DIR" among the comments before the first command.
std::filesystem::path ContentDirective(const std::vector<std::string>& lines,
                                       const std::filesystem::path& scenarioDir) {
  static const std::string kKey = "content:";
  for (const std::string& raw : lines) {
    const size_t start = raw.find_first_not_of(" \t\r");
    if (start == std::string::npos) continue;
    // The first line that is neither blank nor a comment ends the search, so a directive below a
    // command has no effect.
    if (raw[start] != '#') break;
    const size_t key = raw.find_first_not_of(" \t", start + 1);
    if (key == std::string::npos || raw.compare(key, kKey.size(), kKey) != 0) continue;
    std::string dir = raw.substr(key + kKey.size());
    // With nothing but blanks after the key, both erases leave an empty string (npos + 1 wraps to
    // 0), and the search goes on to the next comment.
    dir.erase(0, dir.find_first_not_of(" \t"));
    dir.erase(dir.find_last_not_of(" \t\r") + 1);
    // "../content" beside a scenario in a/scenarios gives a/content; an absolute folder replaces
    // `scenarioDir` altogether.
    if (!dir.empty()) return (scenarioDir / dir).lexically_normal();
  }
  return {};
}

}  // namespace

const ScenarioCommand* FindScenarioCommand(const ScenarioCommandTable& table,
                                           const std::vector<std::string>& words, size_t* used) {
  // Two-word names go first, so "expect text" wins over a plain "expect". The result points into
  // `table` and is valid only while the table lives.
  if (words.size() >= 2) {
    auto it = table.find(words[0] + " " + words[1]);
    if (it != table.end()) {
      *used = 2;
      return &it->second;
    }
  }
  // `words` must not be empty here; the command loop skips blank and comment lines before it looks
  // a command up.
  auto it = table.find(words[0]);
  if (it == table.end()) return nullptr;
  *used = 1;
  return &it->second;
}

int RunScenario(const std::filesystem::path& file, const ScenarioOptions& options) {
  std::ostream& err = options.err ? *options.err : std::cerr;
  const std::string label = file.generic_string();

  std::vector<std::string> lines;
  std::string problem;
  if (!ReadScenarioLines(file, &lines, &problem)) {
    err << label << ": cannot read the scenario file: " << problem << std::endl;
    return 2;
  }
  return RunScenarioLines(lines, label, file.parent_path(), options);
}

// Sets up a fresh engine, then takes each line through splitting, lookup and the command itself. A
// scenario error ends the run at once with 2, while failed expectations only add up in the context
// and decide between 0 and 1 at the end.
int RunScenarioLines(const std::vector<std::string>& lines, const std::string& label,
                     const std::filesystem::path& scenarioDir, const ScenarioOptions& options) {
  std::ostream& out = options.out ? *options.out : std::cout;
  std::ostream& err = options.err ? *options.err : std::cerr;
  std::filesystem::path contentDir = ContentDirective(lines, scenarioDir);
  if (contentDir.empty()) contentDir = options.contentDir;

  RegisterGameScripts();
  ResetGameStatics();  // each run starts as a fresh program, also several in one process
  EngineConfig config;
  config.contentDir = contentDir;
  // Without a data folder the store lives in memory: it starts empty, keeps what the run saves
  // and writes nothing, so runs are reproducible and leave nothing behind.
  config.dataDir = options.dataDir;
  Engine engine(config);
  if (options.echoLog) {
    engine.SetLogSink([&out](const LogLine& line) {
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, "%.3f ", line.time);
      out << stamp << line.text << std::endl;
    });
  }
  engine.SetMessageSink([&err](const std::string& message) { err << message << std::endl; });
  if (engine.SettingsInUseElsewhere()) return 2;  // the store has said why

  // This local keeps the default table alive for the whole loop, since `table` is only a reference
  // and the found commands point into it. It stays empty when the caller brings its own table.
  const ScenarioCommandTable all =
      options.commands ? ScenarioCommandTable{} : AllScenarioCommands();
  const ScenarioCommandTable& table = options.commands ? *options.commands : all;
  ScenarioContext context{engine, label, 0, 0, {}, &out, &err};
  std::vector<std::string> words;
  for (size_t i = 0; i < lines.size(); ++i) {
    context.line = static_cast<int>(i + 1);
    context.command = lines[i];
    context.command.erase(0, context.command.find_first_not_of(" \t"));
    context.command.erase(context.command.find_last_not_of(" \t\r") + 1);
    // Flushing first puts the output so far ahead of the error message. The 2 outranks any
    // expectations that had already failed.
    auto stop = [&](const std::string& why) {
      out.flush();
      err << label << ":" << context.line << ": " << why << std::endl;
      return 2;
    };
    if (!SplitScenarioLine(lines[i], &words)) return stop("a quoted word is not closed");
    if (words.empty()) continue;
    size_t used = 0;
    const ScenarioCommand* command = FindScenarioCommand(table, words, &used);
    if (!command) return stop("unknown command \"" + words[0] + "\"");
    const std::vector<std::string> args(words.begin() + static_cast<long>(used), words.end());
    std::string error;
    bool ok = false;
    // A standard exception thrown by a command becomes a scenario error with its line number
    // instead of ending the program.
    try {
      ok = (*command)(context, args, &error);
    } catch (const std::exception& e) {
      error = e.what();
    }
    // False means the command could not be carried out; an expectation that does not hold goes
    // through Fail and can still return true, so later lines run.
    if (!ok) return stop(error.empty() ? "the command failed" : error);
    // A scene that the game asked for and that cannot be loaded is a scene error of the run.
    if (engine.FailedSceneLoads() > 0)
      return stop("a scene the game asked for could not be loaded");
  }
  out.flush();
  return context.failures > 0 ? 1 : 0;
}

}  // namespace sw
