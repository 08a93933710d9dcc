#pragma once
// The --content folder of the headless commands: a missing one is the caller's mistake.

#include <filesystem>
#include <ostream>
#include <string>

namespace sw {

// True when `contentDir` is a folder; otherwise tells `err` what it is instead, prefixed with
// the command ("sitework demo"), so the command can exit with a usage error.
bool RequireContentFolder(const std::filesystem::path& contentDir, const std::string& command,
                          std::ostream& err);

}  // namespace sw
