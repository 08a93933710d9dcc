#pragma once
// Reading a whole file of authored input (scenes, scenarios), with a reason when it cannot be.

#include <filesystem>
#include <string>

namespace sw {

// Reads the regular file at `path` whole. False with `problem` set otherwise: "no such file",
// "is a folder, not a file", "is not a regular file" or "cannot read the file". With
// `allowStreams` a pipe or device is read too (a scenario piped in); never a folder.
bool ReadWholeFile(const std::filesystem::path& path, std::string* text, std::string* problem,
                   bool allowStreams = false);

}  // namespace sw
