#pragma once
// Where the executables find what they ship with, relative to themselves: no path of the source
// tree is compiled in, so an installed game and a build tree both work.

#include <filesystem>

namespace sw {

// The folder of the running executable (empty when the system does not say).
std::filesystem::path ExecutableDir();

// The content folder for an executable in `exeDir`, first found of:
//   exeDir/content                  (a folder copied next to the executable)
//   exeDir/../share/sitework        (an installed game)
//   the folder named, relative to exeDir, by exeDir/sitework-content.path (a build tree)
// Falls back to "content" in the working folder.
std::filesystem::path FindContentDir(const std::filesystem::path& exeDir);

}  // namespace sw
