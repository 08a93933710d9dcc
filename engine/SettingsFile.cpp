#include "engine/SettingsFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace sw {

SettingsFile::SettingsFile(std::filesystem::path dataDir,
                           std::function<void(const std::string&)> report)
    : mDir(std::move(dataDir)), mReport(std::move(report)) {
  Load();
}

void SettingsFile::Load() {
  const auto path = FilePath();
  std::error_code ec;
  if (mDir.empty() || !std::filesystem::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string problem;
  try {
    const auto doc = nlohmann::json::parse(buffer.str());
    if (!doc.is_object()) throw std::runtime_error("the top level is not an object");
    for (const auto& [key, value] : doc.items()) {
      if (!value.is_number_integer()) throw std::runtime_error("value of \"" + key + "\" is not an integer");
      const auto v = value.get<long long>();
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw std::runtime_error("value of \"" + key + "\" is out of range");
      mValues[key] = static_cast<int>(v);
    }
    return;
  } catch (const std::exception& e) {
    problem = e.what();
  }
  mValues.clear();
  // Keep the damaged file for inspection; never overwrite it.
  auto aside = path;
  aside += ".damaged";
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = path;
    aside += ".damaged." + std::to_string(n);
  }
  std::filesystem::rename(path, aside, ec);
  if (mReport)
    mReport("settings store " + path.string() + " cannot be read (" + problem + "); moved to " +
            aside.string() + " and starting from defaults");
}

int SettingsFile::GetInt(std::string_view key, int defaultValue) const {
  auto it = mValues.find(key);
  return it == mValues.end() ? defaultValue : it->second;
}

void SettingsFile::SetInt(std::string_view key, int value) { mValues[std::string(key)] = value; }

bool SettingsFile::HasKey(std::string_view key) const { return mValues.find(key) != mValues.end(); }

void SettingsFile::DeleteAll() { mValues.clear(); }

void SettingsFile::Save() {
  if (mDir.empty()) return;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : mValues) doc[k] = v;
  std::string error;
  std::error_code ec;
  std::filesystem::create_directories(mDir, ec);
  if (!WriteFileAtomically(FilePath(), doc.dump(2) + "\n", &error) && mReport)
    mReport("settings store not saved: " + error);
}

bool SettingsFile::WriteFileAtomically(const std::filesystem::path& path, const std::string& text,
                                       std::string* error) {
  auto tmp = path;
  tmp += ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = tmp.string() + ": " + std::strerror(errno);
    return false;
  }
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = tmp.string() + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    if (error) *error = tmp.string() + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    if (error) *error = path.string() + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace sw
