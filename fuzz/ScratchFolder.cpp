/*
 * Keeps one folder per process and harness name, reusing it between inputs.
 */
#include "fuzz/ScratchFolder.h"

#include <unistd.h>

namespace sw::fuzz {

ScratchFolder::ScratchFolder(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path shm = "/dev/shm";
  // Shared memory is chosen only if it is a writable directory; otherwise the system's temporary
  // folder serves.
  const auto base = std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0
                        ? shm
                        : std::filesystem::temp_directory_path(ec);
  // The process id keeps harnesses running in parallel out of each other's files.
  mPath = base / ("sitework-fuzz-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(mPath, ec);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(mPath, ec);
}

std::filesystem::path ScratchFolder::Fresh() const {
  std::error_code ec;
  // Deletes the entries but keeps the folder itself, so the returned path stays the same.
  for (const auto& entry : std::filesystem::directory_iterator(mPath, ec))
    std::filesystem::remove_all(entry.path(), ec);
  return mPath;
}

}  // namespace sw::fuzz
