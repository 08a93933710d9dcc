#pragma once
// RGBA8 images read from and written to PNG files, and the difference between two of them.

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
  double meanAbsolute = 0;     // per channel, 0..255
  double changedFraction = 0;  // pixels with a channel off by more than 32
};

// Compares images of the same size; `a` and `b` of different sizes differ completely.
ImageDifference Compare(const Image& a, const Image& b);

// The `width` x `height` pixels of `image` from (`x`, `y`) (from the top left), clipped to it.
Image Crop(const Image& image, int x, int y, int width, int height);

}  // namespace sw::render
