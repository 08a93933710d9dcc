/*
 * Copies RGBA pixels from the framebuffer into memory, makes them opaque and encodes them, which
 * needs a current GL context.
 */
#include "app/window/Screenshot.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <vector>

namespace sw::window {

bool SaveScreenshot(const std::filesystem::path& path, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Opaque, whatever alpha the UI left in the framebuffer.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // glReadPixels returns the bottom row first, while a PNG starts with the top row.
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace sw::window
