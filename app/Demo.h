#pragma once
// `sitework demo`: plays the built-in playthroughs (every scenarios/*.scn of the content, in
// name order) headless, one after the other, and prints their log.

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace sw {

// The playthroughs of a content folder: content/scenarios/*.scn in name order.
std::vector<std::filesystem::path> ListPlaythroughs(const std::filesystem::path& contentDir);

// Returns 0 when every playthrough held, else the worst scenario exit code (1 or 2).
int RunDemo(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

}  // namespace sw
