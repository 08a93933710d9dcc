// sw-image-compare: tells whether two PNG screenshots show the same picture, within a tolerance
// for the small differences software rasterisers and font hinting make.
//
//   sw-image-compare EXPECTED.png ACTUAL.png [--tolerance N] [--max-fraction F] [--diff OUT.png]
//
// A pixel differs when any channel is more than N (default 40) apart; the pictures match when
// at most F (default 0.004) of the pixels differ. Exit 0 match, 1 differ, 2 unreadable.
// --diff writes the actual picture greyed out with the differing pixels in red.
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

bool Read(const char* path, Picture& out) {
  int channels = 0;
  unsigned char* data = stbi_load(path, &out.width, &out.height, &channels, 3);
  if (!data) return false;
  out.rgb.assign(data, data + static_cast<size_t>(out.width) * out.height * 3);
  stbi_image_free(data);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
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
  Picture expected, actual;
  if (!Read(argv[1], expected) || !Read(argv[2], actual)) {
    std::fprintf(stderr, "sw-image-compare: cannot read %s\n",
                 Read(argv[1], expected) ? argv[2] : argv[1]);
    return 2;
  }
  if (expected.width != actual.width || expected.height != actual.height) {
    std::printf("size differs: %dx%d expected, %dx%d actual\n", expected.width, expected.height,
                actual.width, actual.height);
    return 1;
  }
  const size_t pixels = static_cast<size_t>(actual.width) * actual.height;
  size_t differing = 0;
  std::vector<unsigned char> diff(actual.rgb.size());
  for (size_t p = 0; p < pixels; ++p) {
    int worst = 0;
    for (int c = 0; c < 3; ++c)
      worst = std::max(worst, std::abs(expected.rgb[p * 3 + c] - actual.rgb[p * 3 + c]));
    const bool differs = worst > tolerance;
    differing += differs;
    const unsigned char grey = static_cast<unsigned char>(
        (actual.rgb[p * 3] + actual.rgb[p * 3 + 1] + actual.rgb[p * 3 + 2]) / 6);
    diff[p * 3] = differs ? 255 : grey;
    diff[p * 3 + 1] = differs ? 0 : grey;
    diff[p * 3 + 2] = differs ? 0 : grey;
  }
  const double fraction = static_cast<double>(differing) / static_cast<double>(pixels);
  if (diffPath && differing)
    stbi_write_png(diffPath, actual.width, actual.height, 3, diff.data(), actual.width * 3);
  std::printf("%zu of %zu pixels differ (%.4f%%, at most %.4f%% allowed)\n", differing, pixels,
              fraction * 100.0, maxFraction * 100.0);
  return fraction <= maxFraction ? 0 : 1;
}
