// sw-make-icon: writes the game's application icon as a PNG at build time, so the installed
// game carries an icon made by our own code.
//   sw-make-icon OUT.png SIZE FONT_AWESOME.ttf
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/window/ui/AppIcon.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: sw-make-icon OUT.png SIZE FONT_AWESOME.ttf\n");
    return 2;
  }
  const int size = std::clamp(std::atoi(argv[2]), 16, 1024);
  const std::vector<uint8_t> pixels = sw::ui::DrawAppIcon(size, argv[3]);
  if (pixels.empty()) {
    std::fprintf(stderr, "sw-make-icon: cannot draw the sign from %s\n", argv[3]);
    return 1;
  }
  return stbi_write_png(argv[1], size, size, 4, pixels.data(), size * 4) ? 0 : 1;
}
