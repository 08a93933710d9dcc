#include "engine/web/ImageDecoder.h"

#include <spng.h>
#include <turbojpeg.h>

#include <cstdint>
#include <vector>

namespace sw {
namespace {

bool SizeAccepted(long width, long height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

std::shared_ptr<Texture> NewTexture(int width, int height) {
  auto texture = std::make_shared<Texture>();
  texture->width = width;
  texture->height = height;
  texture->rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  return texture;
}

std::shared_ptr<const Texture> DecodePng(const std::string& bytes) {
  std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
  if (!ctx) return nullptr;
  // Ancillary chunks (text, profiles) are capped too, so a hostile file cannot make us hold
  // much more than its pixels.
  constexpr size_t kChunkLimit = 1u << 20;
  if (spng_set_image_limits(ctx.get(), kMaxImageSide, kMaxImageSide) != 0 ||
      spng_set_chunk_limits(ctx.get(), kChunkLimit, 4 * kChunkLimit) != 0 ||
      spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()) != 0)
    return nullptr;
  spng_ihdr header{};
  if (spng_get_ihdr(ctx.get(), &header) != 0) return nullptr;
  if (!SizeAccepted(header.width, header.height)) return nullptr;
  size_t size = 0;
  if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size) != 0) return nullptr;
  auto texture = NewTexture(static_cast<int>(header.width), static_cast<int>(header.height));
  if (size != texture->rgba.size()) return nullptr;
  if (spng_decode_image(ctx.get(), texture->rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) !=
      0)
    return nullptr;
  return texture;
}

std::shared_ptr<const Texture> DecodeJpeg(const std::string& bytes) {
  std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitDecompress(), tjDestroy);
  if (!handle) return nullptr;
  auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto length = static_cast<unsigned long>(bytes.size());
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(handle.get(), data, length, &width, &height, &subsampling,
                          &colourspace) != 0)
    return nullptr;
  if (!SizeAccepted(width, height)) return nullptr;
  auto texture = NewTexture(width, height);
  // A truncated or corrupt stream is refused rather than shown half grey, and progressive
  // files with an absurd number of scans are cut short instead of decoded for minutes.
  const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
  if (tjDecompress2(handle.get(), data, length, texture->rgba.data(), width, 0, height, TJPF_RGBA,
                    flags) != 0)
    return nullptr;
  return texture;
}

}  // namespace

std::shared_ptr<const Texture> DecodeImageBytes(const std::string& bytes) {
  // Only the formats a thumbnail comes in.
  if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0)
    return DecodePng(bytes);
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xff\xd8\xff", 3) == 0) return DecodeJpeg(bytes);
  return nullptr;
}

}  // namespace sw
