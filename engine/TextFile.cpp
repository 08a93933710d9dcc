#include "engine/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace sw {

namespace {

// Room past the end that vectorised parsers read without copying the text first.
constexpr size_t kParserPadding = 64;

}  // namespace

bool ReadWholeFile(const std::filesystem::path& path, std::string* text, std::string* problem,
                   bool allowStreams, size_t maxBytes) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    *problem = errno == ENOENT || errno == ENOTDIR ? "no such file" : "cannot read the file";
    return false;
  }
  if (S_ISDIR(status.st_mode)) {
    *problem = "is a folder, not a file";
    return false;
  }
  if (!S_ISREG(status.st_mode) && !allowStreams) {
    *problem = "is not a regular file";
    return false;
  }
  const auto tooLarge = [&] { *problem = "is larger than " + std::to_string(maxBytes) + " bytes"; };
  if (S_ISREG(status.st_mode) && static_cast<uintmax_t>(status.st_size) > maxBytes) {
    tooLarge();
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *problem = "cannot read the file";
    return false;
  }
  // One read for a regular file of known size (the byte past it finds the end); a stream is read
  // in pieces until it ends. The padding is allocated with the text, never copied in later.
  std::string out;
  size_t size = 0;
  out.resize((S_ISREG(status.st_mode) ? static_cast<size_t>(status.st_size) + 1 : 4096) +
             kParserPadding);
  for (;;) {
    if (size + kParserPadding == out.size()) out.resize(out.size() * 2);
    const ssize_t n = ::read(fd, out.data() + size, out.size() - kParserPadding - size);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      *problem = "cannot read the file";
      return false;
    }
    size += static_cast<size_t>(n);
    if (size > maxBytes) {  // a stream without end, or a file that grew while being read
      ::close(fd);
      tooLarge();
      return false;
    }
  }
  ::close(fd);
  out.resize(size);  // keeps the capacity, and with it the padding
  *text = std::move(out);
  return true;
}

}  // namespace sw
