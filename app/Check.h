#pragma once
// `sitework check`: loads every scene of the build order without running it and reports every
// load error, then runs the content cross-checks over the loaded scenes and the playthroughs.

#include "engine/Scene.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sw {

// What a content cross-check sees: the scenes that loaded, by name, and the content folder. The
// scenes are built but never activated: no script has run, every object is inactive in the
// hierarchy, and each object's own active flag is as authored.
class CheckContext {
 public:
  explicit CheckContext(std::filesystem::path contentDir) : mContentDir(std::move(contentDir)) {}

  const std::filesystem::path& ContentDir() const { return mContentDir; }
  // A scene of the build order that loaded, or null.
  const Scene* SceneNamed(const std::string& name) const;
  const std::map<std::string, std::unique_ptr<Scene>>& Scenes() const { return mScenes; }
  // Records one problem; `where` names the file or object it is about.
  void Problem(const std::string& where, const std::string& what);
  const std::vector<std::string>& Problems() const { return mProblems; }
  // Records a finding that is no problem (a measure), printed before the summary.
  void Note(const std::string& line) { mNotes.push_back(line); }
  const std::vector<std::string>& Notes() const { return mNotes; }

  void AddScene(std::unique_ptr<Scene> scene);

 private:
  std::filesystem::path mContentDir;
  std::map<std::string, std::unique_ptr<Scene>> mScenes;
  std::vector<std::string> mProblems;
  std::vector<std::string> mNotes;
};

// A cross-check over the loaded content.
using ContentCheck = std::function<void(CheckContext&)>;

// The cross-checks that `check` runs after loading; add one here to have it run.
std::vector<ContentCheck> ContentChecks();

// Checks the content folder; prints every problem to `err` and a summary to `out`. Returns 0
// when the content is clean, 1 when a problem was found, 2 when `contentDir` is no folder.
int RunCheck(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

}  // namespace sw
