#pragma once
// Reading a whole file of authored input (scenes, scenarios), with a reason when it cannot be.

#include <cstdint>
#include <filesystem>
#include <string>

namespace sw {

// Reads the regular file at `path` whole. False with `problem` set otherwise: "no such file",
// "is a folder, not a file", "is not a regular file", "is larger than N bytes" (more than
// `maxBytes`) or "cannot read the file". With `allowStreams` a pipe or device is read too (a
// scenario piped in), at most `maxBytes` of it; never a folder.
bool ReadWholeFile(const std::filesystem::path& path, std::string* text, std::string* problem,
                   bool allowStreams = false, size_t maxBytes = SIZE_MAX);

}  // namespace sw
