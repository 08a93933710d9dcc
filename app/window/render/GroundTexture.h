#pragma once
// The site's ground texture, made by our code: patches of grass over dirt with fine grain,
// tiling seamlessly.

#include <cstdint>
#include <vector>

namespace sw::render {

// `size` x `size` RGBA8 texels, rows from the top; `size` is a power of two of at least 8.
std::vector<uint8_t> BuildGroundTexture(int size);

}  // namespace sw::render
