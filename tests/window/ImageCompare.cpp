// sw-image-compare: tells whether two PNG screenshots show the same picture, within a tolerance
// for the small differences software rasterisers and font hinting make.
//
//   sw-image-compare EXPECTED.png ACTUAL.png [--tolerance N] [--max-fraction F] [--diff OUT.png]
//
// A pixel differs when any channel is more than N (default 40) apart; the pictures match when
// at most F (default 0.004) of the pixels differ. Exit 0 match, 1 differ, 2 unreadable.
// --diff writes the actual picture greyed out with the differing pixels in red.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/PngImage.h"

int main(int argc, char** argv) {
  using namespace sw::render;
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: sw-image-compare EXPECTED.png ACTUAL.png [--tolerance N] "
                 "[--max-fraction F] [--diff OUT.png]\n");
    return 2;
  }
  int tolerance = 40;
  double maxFraction = 0.004;
  const char* diffPath = nullptr;
  for (int i = 3; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--tolerance") == 0)
      tolerance = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--max-fraction") == 0)
      maxFraction = std::atof(argv[i + 1]);
    else if (std::strcmp(argv[i], "--diff") == 0)
      diffPath = argv[i + 1];
    else {
      std::fprintf(stderr, "sw-image-compare: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  Image expected, actual;
  std::string error;
  if (!ReadPng(argv[1], expected, error) || !ReadPng(argv[2], actual, error)) {
    std::fprintf(stderr, "sw-image-compare: %s\n", error.c_str());
    return 2;
  }
  if (expected.width != actual.width || expected.height != actual.height) {
    std::printf("size differs: %dx%d expected, %dx%d actual\n", expected.width, expected.height,
                actual.width, actual.height);
    return 1;
  }
  const ImageDifference d = Compare(expected, actual, tolerance);
  const size_t pixels = static_cast<size_t>(actual.width) * actual.height;
  const auto differing = static_cast<size_t>(d.changedFraction * static_cast<double>(pixels) + 0.5);
  if (diffPath && differing &&
      !WritePng(diffPath, DifferenceMap(expected, actual, tolerance), error))
    std::fprintf(stderr, "sw-image-compare: %s\n", error.c_str());
  std::printf("%zu of %zu pixels differ (%.4f%%, at most %.4f%% allowed)\n", differing, pixels,
              d.changedFraction * 100.0, maxFraction * 100.0);
  return d.changedFraction <= maxFraction ? 0 : 1;
}
