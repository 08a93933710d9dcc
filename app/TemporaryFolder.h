#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when the
// object goes away. Runs that must not touch the player's data keep their store here.
//
// Only the name is chosen up front (with a random part no other process can guess); the folder
// itself is made by the first save into it, so a run that saves nothing touches no disk.

#include <filesystem>

namespace sw {

class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Where the folder is, or will be once something is saved; empty when no name could be found.
  const std::filesystem::path& Path() const { return mPath; }

 private:
  std::filesystem::path mPath;
};

}  // namespace sw
