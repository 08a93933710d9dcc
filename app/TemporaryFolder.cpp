/*
 * Picks an unused random name under the temporary directory and deletes whatever stands there at
 * the end; nothing here creates the folder.
 */
#include "app/TemporaryFolder.h"

#include <cstdio>
#include <random>
#include <string>
#include <system_error>

namespace sw {

TemporaryFolder::TemporaryFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::random_device random;
  for (int attempt = 0; attempt < 8 && mPath.empty(); ++attempt) {
    char name[40];
    std::snprintf(name, sizeof name, "sitework-%08x%08x", random(), random());
    const std::filesystem::path candidate = base / name;
    // A failed lookup does not count as free; after eight misses mPath stays empty and the
    // destructor removes nothing.
    if (!std::filesystem::exists(candidate, ec) && !ec) mPath = candidate;
  }
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ec;
  if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
}

}  // namespace sw
