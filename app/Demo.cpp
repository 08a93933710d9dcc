/*
 * Collects the playthroughs of a content folder in a fixed order and runs them one by one, each
 * with fresh options that share the caller's streams. A failure does not stop the rest: the names
 * of those that failed are gathered for the last line and the highest exit code is returned.
 */
#include "app/Demo.h"

#include "app/ContentFolder.h"
#include "app/Scenario.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace sw {

std::vector<std::filesystem::path> ListPlaythroughs(const std::filesystem::path& contentDir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error_code overload a missing scenarios folder gives an empty list instead of an
  // exception, and RunDemo then ends with 0.
  for (const auto& entry : std::filesystem::directory_iterator(contentDir / "scenarios", ec))
    if (entry.is_regular_file() && entry.path().extension() == ".scn")
      files.push_back(entry.path());
  // Directory iteration has no defined order, so the sort is what makes runs repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

int RunDemo(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
  if (!RequireContentFolder(contentDir, "sitework demo", err)) return 2;
  const std::vector<std::filesystem::path> files = ListPlaythroughs(contentDir);
  if (files.empty()) {
    out << "demo: no playthroughs in " << (contentDir / "scenarios").generic_string() << std::endl;
    return 0;
  }

  int worst = 0;
  std::vector<std::string> failed;
  for (const auto& file : files) {
    out << "== " << file.filename().string() << std::endl;
    ScenarioOptions options;
    options.contentDir = contentDir;
    options.out = &out;
    options.err = &err;
    const int code = RunScenario(file, options);
    if (code != 0) failed.push_back(file.filename().string());
    // Codes 0, 2, 1 give 2, whatever their order.
    worst = std::max(worst, code);
  }
  out << "demo: " << files.size() - failed.size() << " of " << files.size() << " playthroughs held";
  for (size_t i = 0; i < failed.size(); ++i) out << (i == 0 ? "; failed: " : ", ") << failed[i];
  out << std::endl;
  return worst;
}

}  // namespace sw
