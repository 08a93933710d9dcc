#pragma once
// A folder for one fuzz process to write its inputs into, on a RAM disk when there is one,
// emptied for each input and removed at exit.

#include <filesystem>
#include <string>

namespace sw::fuzz {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder, emptied.
  std::filesystem::path Fresh() const;
  const std::filesystem::path& Path() const { return mPath; }

 private:
  std::filesystem::path mPath;
};

}  // namespace sw::fuzz
