#pragma once
// RGBA8 images read from and written to PNG files, and the difference between two of them: the
// one comparison behind every golden image (the world's shots and the window's screens), each
// with the tolerances that suit its pictures.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sw::render {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top
};

bool WritePng(const std::filesystem::path& file, const Image& image, std::string& error);
bool ReadPng(const std::filesystem::path& file, Image& image, std::string& error);

struct ImageDifference {
  double meanAbsolute = 0;     // per colour channel, 0..255
  double changedFraction = 0;  // pixels with a colour channel off by more than the tolerance
};

// Compares images of the same size; `a` and `b` of different sizes differ completely. A pixel
// has changed when one of its colour channels is more than `channelTolerance` apart.
ImageDifference Compare(const Image& a, const Image& b, int channelTolerance = 32);

// `actual` greyed out, with the pixels that changed from `expected` in red.
Image DifferenceMap(const Image& expected, const Image& actual, int channelTolerance);

// The `width` x `height` pixels of `image` from (`x`, `y`) (from the top left), clipped to it.
Image Crop(const Image& image, int x, int y, int width, int height);

}  // namespace sw::render
