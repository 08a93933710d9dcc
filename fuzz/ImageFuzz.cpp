// Remote thumbnails: any bytes through the decoders the promotion icon uses.
#include "engine/web/ImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto texture = sw::DecodeImageBytes(bytes);
  if (texture) {
    // A decoded picture is within the limit and holds exactly its pixels.
    const bool sized = texture->width > 0 && texture->height > 0 &&
                       texture->width <= sw::kMaxImageSide && texture->height <= sw::kMaxImageSide;
    if (!sized || texture->rgba.size() != static_cast<size_t>(texture->width) *
                                              static_cast<size_t>(texture->height) * 4)
      std::abort();
  }
  return 0;
}
