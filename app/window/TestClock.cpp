#include "app/window/TestClock.h"

#include <fstream>
#include <system_error>

namespace sw::window {
namespace {

class FolderClock final : public TestClockLink {
 public:
  explicit FolderClock(std::filesystem::path dir)
      : mRunTo(dir / "run-to"), mClock(dir / "clock"), mTemporary(dir / "clock.tmp") {}

  long AllowedFrames() override {
    // The harness replaces the file by renaming a finished one over it, so a read sees either
    // the old count or the new one; an unreadable file keeps the count already allowed.
    std::ifstream in(mRunTo);
    long frames = 0;
    if (in >> frames && frames > mAllowed) mAllowed = frames;
    return mAllowed;
  }

  void Report(const TestClockStatus& status) override {
    if (mReported && status == mLast) return;
    {
      std::ofstream out(mTemporary, std::ios::trunc);
      out << status.frame << ' ' << status.downs << ' ' << status.ups << ' ' << status.moves << ' '
          << (status.inSight ? 1 : 0) << '\n';
      if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(mTemporary, mClock, ec);
    if (ec) return;
    mLast = status;
    mReported = true;
  }

 private:
  std::filesystem::path mRunTo, mClock, mTemporary;
  long mAllowed = 0;
  TestClockStatus mLast;
  bool mReported = false;
};

}  // namespace

std::unique_ptr<TestClockLink> OpenFolderClock(const std::filesystem::path& dir,
                                               std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    *error = "the test clock's folder " + dir.string() + " does not exist";
    return nullptr;
  }
  // The clock file appears with the first picture; until then a harness knows the game is not
  // ready for input.
  std::filesystem::remove(dir / "clock", ec);
  if (!std::ofstream(dir / "clock.tmp")) {
    *error = "the test clock's folder " + dir.string() + " cannot be written";
    return nullptr;
  }
  return std::make_unique<FolderClock>(dir);
}

}  // namespace sw::window
