#pragma once
// The settings store: integers under string keys in one JSON file of the data folder. Values
// change in memory; Save writes a temporary file, flushes it and renames it over the old one, so
// a crash at any moment leaves the old or the new store. A file that was read but does not hold
// a store is damaged: it is moved aside with a message and the store starts empty. A file that
// cannot be read at all (permissions, a folder in its place), or a damaged one that cannot be
// moved aside, is left as it is: the store starts empty and never saves over it. A file above
// kMaxStoreBytes is damaged without being read.
//
// A store on a data folder holds an advisory lock (flock on settings.lock) while it lives, so
// two runs never share one folder: the second finds it locked, reports that it is refused, and
// neither reads nor saves (InUseElsewhere); its program is expected to stop. A folder that does
// not exist yet is made and locked by the first save.

#include "host/Services.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace sw {

class SettingsFile final : public SettingsStore {
 public:
  // `report` receives messages about a damaged file or a failed save.
  SettingsFile(std::filesystem::path dataDir, std::function<void(const std::string&)> report);
  ~SettingsFile() override;
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // The real store is well under a kilobyte.
  static constexpr size_t kMaxStoreBytes = 1u << 20;

  int GetInt(std::string_view key, int defaultValue) const override;
  void SetInt(std::string_view key, int value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteAll() override;
  void Save() override;

  std::filesystem::path FilePath() const { return mDir / "settings.json"; }
  // Another run holds the data folder's lock: this store neither read nor saves anything.
  bool InUseElsewhere() const { return mInUseElsewhere; }
  const std::map<std::string, int, std::less<>>& Values() const { return mValues; }

  // Writes `text` to `path` durably: a temporary file of a fresh name beside it, flush, fsync,
  // rename.
  static bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text,
                                  std::string* error);

 private:
  bool Lock();
  void Load();
  void Report(const std::string& message) const;

  std::filesystem::path mDir;
  std::function<void(const std::string&)> mReport;
  std::map<std::string, int, std::less<>> mValues;
  bool mKeepFile = false;      // the file found at start is not ours to replace
  bool mKeepReported = false;  // the skipped save has been reported
  bool mInUseElsewhere = false;
  int mLockFd = -1;
  bool mLockPending = false;  // the folder is not there yet: the first save locks it
};

}  // namespace sw
