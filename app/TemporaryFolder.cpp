#include "app/TemporaryFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace sw {

TemporaryFolder::TemporaryFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "sitework-XXXXXX").string();
  if (mkdtemp(pattern.data())) mPath = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ec;
  if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
}

}  // namespace sw
