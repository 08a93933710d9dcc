#include "engine/SettingsFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sw {

namespace {

// A save's temporary file: this prefix and six characters that mkostemp chooses.
constexpr char kTemporaryPrefix[] = "settings.json.tmp.";

}  // namespace

namespace {

// The whole file through POSIX calls, so that a failure keeps its reason. A file above
// kMaxStoreBytes is not read at all: `tooLarge` is set instead (it is damaged, not unreadable).
bool ReadStoreFile(const std::filesystem::path& path, std::string* text, std::string* problem,
                   bool* tooLarge) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    *problem = std::filesystem::is_directory(path, ec) ? "it is a folder" : "it is not a file";
    return false;
  }
  // Without O_NONBLOCK a FIFO put in the file's place between the check and the open would
  // hold the start for ever; the descriptor's own status decides below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *problem = std::strerror(errno);
    return false;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    *problem = "it is not a file";
    ::close(fd);
    return false;
  }
  if (status.st_size > static_cast<off_t>(SettingsFile::kMaxStoreBytes)) {
    *tooLarge = true;
    ::close(fd);
    return true;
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
    if (text->size() > SettingsFile::kMaxStoreBytes) {  // it grew while being read
      *tooLarge = true;
      break;
    }
  }
  ::close(fd);
  return true;
}

// Temporary files of saves that never reached their rename (a run that was killed). Called
// with the store's lock held, so no live save is writing one of them.
void RemoveStaleTemporaries(const std::filesystem::path& dir) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(kTemporaryPrefix, 0) == 0 && name.size() == sizeof kTemporaryPrefix - 1 + 6)
      ::unlink(it->path().c_str());  // never follows a link: removes the link itself
  }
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

SettingsFile::SettingsFile(std::filesystem::path dataDir,
                           std::function<void(const std::string&)> report)
    : mDir(std::move(dataDir)), mReport(std::move(report)) {
  if (!mDir.empty() && !Lock()) return;
  Load();
}

SettingsFile::~SettingsFile() {
  if (mLockFd >= 0) ::close(mLockFd);  // closing releases the lock
}

bool SettingsFile::Lock() {
  const auto path = mDir / "settings.lock";
  mLockFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (mLockFd < 0) {
    // A folder that is not there yet is made, and locked, by the first save. One the run
    // cannot write to cannot be saved in either: go on without the lock.
    mLockPending = errno == ENOENT;
    return true;
  }
  int locked;
  while ((locked = ::flock(mLockFd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked == 0) {
    RemoveStaleTemporaries(mDir);
    return true;
  }
  const int code = errno;
  ::close(mLockFd);
  mLockFd = -1;
  mKeepFile = true;
  mInUseElsewhere = true;
  const std::string why = std::strerror(code);
  if (code == EWOULDBLOCK)
    Report("settings store " + FilePath().string() +
           " is in use by another run of the game; this run is refused (close the other one, or "
           "give this one another data folder)");
  else
    Report("settings store " + FilePath().string() + " cannot be locked (" + why +
           "); this run is refused");
  return false;
}

void SettingsFile::Load() {
  const auto path = FilePath();
  std::error_code ec;
  if (mDir.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
  std::string text, problem;
  bool tooLarge = false;
  if (!ReadStoreFile(path, &text, &problem, &tooLarge)) {
    // Nothing says the file is damaged: keep it as it is and never save over it.
    mKeepFile = true;
    Report("settings store " + path.string() + " cannot be read (" + problem +
           "); left in place, starting from defaults, and this run's progress is not saved");
    return;
  }
  if (tooLarge) {
    problem = "it is larger than " + std::to_string(kMaxStoreBytes) + " bytes";
  } else {
    try {
      mValues = ParseStore(text);
      return;
    } catch (const std::exception& e) {
      problem = e.what();
    }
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
  if (mLockPending) {
    mLockPending = false;
    if (!Lock()) return;  // another run took the new folder first; it has said so
  }
  if (!WriteFileAtomically(FilePath(), doc.dump(2) + "\n", &error))
    Report("settings store not saved: " + error);
}

bool SettingsFile::WriteFileAtomically(const std::filesystem::path& path, const std::string& text,
                                       std::string* error) {
  // A fresh name that no other file has: mkostemp creates it with O_EXCL, so a link or a FIFO
  // put in the folder is never opened, and two saves never write the same temporary.
  std::string tmp = (path.parent_path() / kTemporaryPrefix).string() + "XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = tmp + ": " + std::strerror(errno);
    return false;
  }
  ::fchmod(fd, 0644);
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = tmp + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    if (error) *error = tmp + ": " + std::strerror(errno);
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
