/*
 * Reads the running executable's folder from the Linux /proc link and probes places relative to
 * such a folder, accepting the first that holds build.json.
 */
#include "app/ContentLocation.h"

#include <fstream>
#include <string>
#include <system_error>

namespace sw {
namespace fs = std::filesystem;

fs::path ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

fs::path FindContentDir(const fs::path& exeDir) {
  std::error_code ec;
  auto holdsContent = [&](const fs::path& dir) {
    return fs::is_regular_file(dir / "build.json", ec);
  };
  if (!exeDir.empty()) {
    if (holdsContent(exeDir / "content")) return exeDir / "content";
    const fs::path shared = exeDir.parent_path() / "share" / "sitework";
    if (holdsContent(shared)) return shared;
    std::ifstream pointer(exeDir / "sitework-content.path");
    std::string relative;
    if (pointer && std::getline(pointer, relative) && !relative.empty()) {
      // With exeDir /b/bin, the line "../content" becomes /b/content.
      const fs::path dir = (exeDir / relative).lexically_normal();
      if (holdsContent(dir)) return dir;
    }
  }
  // Returned without a probe, and reached at once when exeDir is empty.
  return "content";
}

}  // namespace sw
