#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when the
// object goes away. Runs that must not touch the player's data keep their store here.

#include <filesystem>

namespace sw {

class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Empty when the folder could not be created.
  const std::filesystem::path& Path() const { return mPath; }

 private:
  std::filesystem::path mPath;
};

}  // namespace sw
