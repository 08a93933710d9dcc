// Loading every scene of the content without running it, and the cheap cross-checks.
#include "app/Check.h"

#include "app/ContentFolder.h"
#include "app/Demo.h"
#include "app/FlowChecks.h"
#include "app/GameRegistry.h"
#include "app/LayoutChecks.h"
#include "app/Scenario.h"
#include "app/TemporaryFolder.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>

namespace sw {

// Names are matched exactly. The caller borrows the scene, which stays owned by this context.
const Scene* CheckContext::SceneNamed(const std::string& name) const {
  auto it = mScenes.find(name);
  return it == mScenes.end() ? nullptr : it->second.get();
}

// An empty `where` leaves the message bare instead of starting it with ": ". RunCheck relies on
// this for load errors, which it has already turned into text.
void CheckContext::Problem(const std::string& where, const std::string& what) {
  mProblems.push_back(where.empty() ? what : where + ": " + what);
}

// emplace keeps an existing entry, so a second scene of the same name would be destroyed here
// without a word. RunCheck asks SceneNamed first and reports the duplicate itself.
void CheckContext::AddScene(std::unique_ptr<Scene> scene) {
  const std::string name = scene->Name();
  mScenes.emplace(name, std::move(scene));
}

namespace {

// Every line of every playthrough is a known command, and the scenes it names exist.
void CheckPlaythroughs(CheckContext& ctx) {
  const ScenarioCommandTable table = AllScenarioCommands();
  for (const auto& file : ListPlaythroughs(ctx.ContentDir())) {
    std::vector<std::string> lines;
    if (!ReadScenarioLines(file, &lines)) {
      ctx.Problem(file.generic_string(), "cannot read the playthrough");
      continue;
    }
    std::vector<std::string> words;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      // Lines are counted from one, so lines[0] is reported as ":1".
      const std::string where = file.generic_string() + ":" + std::to_string(i + 1);
      if (!SplitScenarioLine(line, &words)) {
        ctx.Problem(where, "a quoted word is not closed");
        continue;
      }
      if (words.empty()) continue;
      size_t used = 0;
      if (!FindScenarioCommand(table, words, &used)) {
        ctx.Problem(where, "unknown command \"" + words[0] + "\"");
        continue;
      }
      // The scene name sits after the command's own words: `load GamePlay` has it at words[1],
      // `expect scene GamePlay` at words[2].
      const bool namesScene = (words[0] == "load" && used == 1) ||
                              (words[0] == "expect" && words.size() > 1 && words[1] == "scene");
      const size_t nameAt = words[0] == "load" ? 1 : 2;
      if (namesScene && words.size() > nameAt && !ctx.SceneNamed(words[nameAt]))
        ctx.Problem(where, "no loaded scene named \"" + words[nameAt] + "\"");
    }
  }
}

}  // namespace

std::vector<ContentCheck> ContentChecks() {
  return {
      CheckPlaythroughs,
      CheckLevelButtons,
      CheckBriefings,
      CheckControlLayout,
  };
}

int RunCheck(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
  if (!RequireContentFolder(contentDir, "sitework check", err)) return 2;
  RegisterGameScripts();
  const ComponentRegistry& registry = ComponentRegistry::Global();
  // An engine stands behind the scene objects while they exist, though nothing runs.
  TemporaryFolder data;
  EngineConfig config;
  config.contentDir = contentDir;
  config.dataDir = data.Path();
  Engine engine(config);
  engine.SetMessageSink([&err](const std::string& message) { err << message << std::endl; });

  // Declared after the engine and so destroyed before it: the loaded scenes go while the engine
  // still stands.
  CheckContext ctx(contentDir);
  std::vector<std::string> files;
  LoadError buildError;
  if (!ReadBuildList(contentDir, &files, &buildError)) {
    err << buildError.ToString() << std::endl;
    return 1;
  }
  // Holds the name of each file in the build order, also of those that fail to load, so a
  // duplicate is found even when one of the pair is broken.
  std::set<std::string> names;
  for (size_t i = 0; i < files.size(); ++i) {
    std::vector<LoadError> errors;
    // One file can give several errors, and all are recorded before the next file is tried, so a
    // single run shows the problems of the whole build order.
    std::unique_ptr<Scene> scene =
        LoadSceneFileAll(contentDir, files[i], static_cast<int>(i), registry, &errors);
    for (const LoadError& e : errors) ctx.Problem("", e.ToString());
    std::string name;
    if (scene)
      name = scene->Name();
    else
      ReadSceneName(contentDir / files[i], &name, nullptr);
    if (!name.empty() && !names.insert(name).second)
      ctx.Problem((contentDir / files[i]).generic_string(),
                  "a second scene named \"" + name + "\" in the build order");
    // The first scene of a name wins. A later one stays in `scene` and is destroyed at the end of
    // this pass.
    if (scene && !ctx.SceneNamed(name)) ctx.AddScene(std::move(scene));
  }
  // The cross-checks compare scenes with each other, so they wait until the last file has been
  // tried.
  for (const ContentCheck& check : ContentChecks()) check(ctx);

  for (const std::string& problem : ctx.Problems()) err << problem << std::endl;
  for (const std::string& note : ctx.Notes()) out << "check: " << note << std::endl;
  out << "check: " << files.size() << " scenes in the build order, " << ctx.Scenes().size()
      << " loaded, " << ctx.Problems().size() << " problems" << std::endl;
  // Notes do not count: a run that has only notes returns 0.
  return ctx.Problems().empty() ? 0 : 1;
}

}  // namespace sw
