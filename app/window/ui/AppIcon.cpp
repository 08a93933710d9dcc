/*
 * Paints the icon on the CPU into one float RGBA buffer: first the plate, pixel by pixel, then the
 * truck glyph rendered by FreeType and blended over its middle. Only at the end is the buffer
 * rounded to bytes. A FreeType failure returns an empty vector and drops the finished plate, so
 * callers test for empty.
 */
#include "app/window/ui/AppIcon.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace sw::ui {

const char* const kIconFont = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

std::vector<uint8_t> DrawAppIcon(int size, const std::string& fontFile) {
  size = std::clamp(size, 16, 1024);
  std::vector<float> rgba(static_cast<size_t>(size) * size * 4, 0.0f);
  // The plate: a rounded square shading from light to deep amber inside a dark rim.
  const float half = size * 0.5f, radius = size * 0.2f, rim = size * 0.035f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Signed distance in pixels from the pixel's centre to the rounded square's edge, negative
      // inside. At size 100, x 99 and y 50 give qx 19.5, qy -29.5 and d -0.5, so the pixel is
      // fully covered and lies in the 3.5 pixel rim.
      const float qx = std::abs(x + 0.5f - half) - (half - radius);
      const float qy = std::abs(y + 0.5f - half) - (half - radius);
      const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                      std::min(std::max(qx, qy), 0.0f) - radius;
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      const float inRim = std::clamp(d + rim + 0.5f, 0.0f, 1.0f);
      const float t = static_cast<float>(y) / size;
      float* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      const float r = 1.0f - 0.06f * t, g = 0.80f - 0.2f * t, b = 0.30f - 0.25f * t;
      p[0] = r * (1 - inRim) + 0.48f * inRim;
      p[1] = g * (1 - inRim) + 0.29f * inRim;
      p[2] = b * (1 - inRim);
      p[3] = cover;
    }
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library)) return {};
  if (FT_New_Face(library, fontFile.c_str(), 0, &face)) {
    FT_Done_FreeType(library);
    return {};
  }
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size * 0.58f));
  if (FT_Load_Char(face, 0xF0D1, FT_LOAD_RENDER)) {  // truck
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return {};
  }
  // The bitmap belongs to the face's glyph slot, so it must be blended before FT_Done_Face.
  const FT_Bitmap& bm = face->glyph->bitmap;
  const int ox = (size - static_cast<int>(bm.width)) / 2,
            oy = (size - static_cast<int>(bm.rows)) / 2;
  for (unsigned y = 0; y < bm.rows; ++y)
    for (unsigned x = 0; x < bm.width; ++x) {
      const int px = ox + static_cast<int>(x), py = oy + static_cast<int>(y);
      if (px < 0 || py < 0 || px >= size || py >= size) continue;
      // Rows are stepped by pitch, which may exceed the width. Alpha stays as the plate set it.
      const float a = bm.buffer[y * bm.pitch + x] / 255.0f;
      float* p = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      p[0] = p[0] * (1 - a) + 0.16f * a;
      p[1] = p[1] * (1 - a) + 0.12f * a;
      p[2] = p[2] * (1 - a) + 0.05f * a;
    }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  std::vector<uint8_t> out(rgba.size());
  for (size_t i = 0; i < rgba.size(); ++i)
    out[i] = static_cast<uint8_t>(std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f + 0.5f);
  return out;
}

}  // namespace sw::ui
