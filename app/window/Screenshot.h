#pragma once
// Reads the current GL framebuffer back and writes it as a PNG (tests and golden images).

#include <filesystem>

namespace sw::window {

// Writes the `width` x `height` back buffer (before it is shown) to `path`; false on failure.
bool SaveScreenshot(const std::filesystem::path& path, int width, int height);

}  // namespace sw::window
