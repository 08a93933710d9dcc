#include "engine/SettingsFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace sw {

SettingsFile::SettingsFile(std::filesystem::path dataDir,
                           std::function<void(const std::string&)> report)
    : mDir(std::move(dataDir)), mReport(std::move(report)) {
  Load();
}

namespace {

// The whole file through POSIX calls, so that a failure keeps its reason.
bool ReadStoreFile(const std::filesystem::path& path, std::string* text, std::string* problem) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    *problem = std::filesystem::is_directory(path, ec) ? "it is a folder" : "it is not a file";
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *problem = std::strerror(errno);
    return false;
  }
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      *problem = std::strerror(errno);
      ::close(fd);
      return false;
    }
    text->append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

// The stored values of a file that was read; throws with the reason when it is damaged.
std::map<std::string, int, std::less<>> ParseStore(const std::string& text) {
  const auto doc = nlohmann::json::parse(text);
  if (!doc.is_object()) throw std::runtime_error("the top level is not an object");
  std::map<std::string, int, std::less<>> values;
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_number_integer())
      throw std::runtime_error("value of \"" + key + "\" is not an integer");
    // Whole numbers past the signed 64-bit range arrive unsigned; compare them as such.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <=
                                   static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                             : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                   value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!inRange) throw std::runtime_error("value of \"" + key + "\" is out of range");
    values[key] = static_cast<int>(value.get<std::int64_t>());
  }
  return values;
}

}  // namespace

void SettingsFile::Load() {
  const auto path = FilePath();
  std::error_code ec;
  if (mDir.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
  std::string text, problem;
  if (!ReadStoreFile(path, &text, &problem)) {
    // Nothing says the file is damaged: keep it as it is and never save over it.
    mKeepFile = true;
    Report("settings store " + path.string() + " cannot be read (" + problem +
           "); left in place, starting from defaults, and this run's progress is not saved");
    return;
  }
  try {
    mValues = ParseStore(text);
    return;
  } catch (const std::exception& e) {
    problem = e.what();
  }
  // Keep the damaged file for inspection; never overwrite it.
  auto aside = path;
  aside += ".damaged";
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = path;
    aside += ".damaged." + std::to_string(n);
  }
  if (::rename(path.c_str(), aside.c_str()) == 0) {
    Report("settings store " + path.string() + " is damaged (" + problem + "); moved to " +
           aside.string() + " and starting from defaults");
    return;
  }
  const std::string why = std::strerror(errno);
  mKeepFile = true;
  Report("settings store " + path.string() + " is damaged (" + problem +
         ") and could not be moved aside (" + why +
         "); left in place, starting from defaults, and this run's progress is not saved");
}

void SettingsFile::Report(const std::string& message) const {
  if (mReport) mReport(message);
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
  if (mKeepFile) {
    if (!mKeepReported)
      Report("settings store not saved: " + FilePath().string() + " is kept as found");
    mKeepReported = true;
    return;
  }
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : mValues) doc[k] = v;
  std::string error;
  std::error_code ec;
  std::filesystem::create_directories(mDir, ec);
  if (!WriteFileAtomically(FilePath(), doc.dump(2) + "\n", &error))
    Report("settings store not saved: " + error);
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
