/*
 * Tests the path with the error_code overloads, so a failed query counts as "not a folder" instead
 * of throwing, then words the message by whether anything exists there.
 */
#include "app/ContentFolder.h"

namespace sw {

bool RequireContentFolder(const std::filesystem::path& contentDir, const std::string& command,
                          std::ostream& err) {
  std::error_code ec;
  if (std::filesystem::is_directory(contentDir, ec)) return true;
  err << command << ": " << contentDir.generic_string()
      << (std::filesystem::exists(contentDir, ec) ? " is not a folder" : " does not exist")
      << "; --content names the folder of build.json and its scenes" << std::endl;
  return false;
}

}  // namespace sw
