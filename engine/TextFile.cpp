#include "engine/TextFile.h"

#include <fstream>
#include <sstream>

namespace sw {

bool ReadWholeFile(const std::filesystem::path& path, std::string* text, std::string* problem,
                   bool allowStreams) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    *problem = "no such file";
    return false;
  }
  if (std::filesystem::is_directory(status)) {
    *problem = "is a folder, not a file";
    return false;
  }
  if (!std::filesystem::is_regular_file(status) && !allowStreams) {
    *problem = "is not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  if (in) buffer << in.rdbuf();
  if (!in || in.bad()) {
    *problem = "cannot read the file";
    return false;
  }
  *text = buffer.str();
  return true;
}

}  // namespace sw
