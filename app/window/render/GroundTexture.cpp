/*
 * Paints grass patches over dirt from layered value noise. For each texel BuildGroundTexture
 * samples ValueNoise at several periods, and ValueNoise blends four hashed corner values from
 * Lattice. The seeds are fixed and no state is kept, so repeated calls with one size give the same
 * image.
 */
#include "app/window/render/GroundTexture.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sw::render {
namespace {

float Lattice(int x, int y, int period, uint32_t seed) {
  // The second modulo handles negatives: with period 4, -1 stays -1, then becomes 3. Cell 4
  // becomes 0, which makes opposite edges of the tile match.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise with a period of `period` lattice cells across the tile.
float ValueNoise(float u, float v, int period, uint32_t seed) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  // This curve is flat at both ends, so cell borders show no crease.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const float a = Lattice(ix, iy, period, seed), b = Lattice(ix + 1, iy, period, seed);
  const float c = Lattice(ix, iy + 1, period, seed), d = Lattice(ix + 1, iy + 1, period, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

}  // namespace

std::vector<uint8_t> BuildGroundTexture(int size) {
  assert(size >= 8 && (size & (size - 1)) == 0 && "texture size is a power of two");
  std::vector<uint8_t> texels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float dirt[3] = {0.48f, 0.41f, 0.31f};
  const float grass[3] = {0.37f, 0.47f, 0.26f};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(size);
      const float v = static_cast<float>(y) / static_cast<float>(size);
      const float patches = 0.6f * ValueNoise(u, v, 4, 11u) + 0.4f * ValueNoise(u, v, 8, 23u);
      // Patches up to 0.42 are bare dirt and from 0.67 full grass; 0.52 gives a cover of 0.4.
      const float cover = std::clamp((patches - 0.42f) * 4.0f, 0.0f, 1.0f);
      const float grain = 0.85f + 0.3f * ValueNoise(u, v, 64, 37u) * ValueNoise(u, v, 32, 41u);
      uint8_t* t =
          &texels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) *
                  4];
      for (int k = 0; k < 3; ++k) {
        const float c = (dirt[k] + (grass[k] - dirt[k]) * cover) * grain;
        t[k] = static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
      }
      t[3] = 255;
    }
  return texels;
}

}  // namespace sw::render
