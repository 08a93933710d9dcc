/*
 * Moves RGBA8 images between memory and PNG files through libspng, and measures or cuts them in
 * memory. Rows run from the top, four bytes to a pixel with no padding, and the functions count on
 * rgba holding exactly width x height x 4 bytes. Reading and writing report failure through the
 * return value and fill in the error text only then.
 */
#include "PngImage.h"

#include <algorithm>

#include <spng.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace sw::render {
namespace {

using Context = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

}  // namespace

bool WritePng(const std::filesystem::path& file, const Image& image, std::string& error) {
  Context ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(image.width);
  ihdr.height = static_cast<uint32_t>(image.height);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(ctx.get(), &ihdr);
  int rc = spng_encode_image(ctx.get(), image.rgba.data(), image.rgba.size(), SPNG_FMT_PNG,
                             SPNG_ENCODE_FINALIZE);
  if (rc) {
    error = std::string("PNG encoding: ") + spng_strerror(rc);
    return false;
  }
  size_t size = 0;
  void* data = spng_get_png_buffer(ctx.get(), &size, &rc);
  if (!data) {
    error = std::string("PNG encoding: ") + spng_strerror(rc);
    return false;
  }
  std::ofstream out(file, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // With encoding to a buffer, libspng hands the finished PNG over to the caller, who has to free
  // it.
  std::free(data);
  // One check covers both a file that did not open and a write that failed, since either leaves
  // the stream in a failed state.
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool ReadPng(const std::filesystem::path& file, Image& image, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    error = "cannot read " + file.string();
    return false;
  }
  Context ctx(spng_ctx_new(0), spng_ctx_free);
  // The decoder reads from these bytes without copying them, so they have to outlive the context.
  spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  spng_ihdr ihdr{};
  size_t size = 0;
  int rc = spng_get_ihdr(ctx.get(), &ihdr);
  if (!rc) rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
  if (!rc) {
    // The pixels are replaced before decoding can fail, while width and height are set only on
    // success. After a false return the image is not usable.
    image.rgba.resize(size);
    rc = spng_decode_image(ctx.get(), image.rgba.data(), size, SPNG_FMT_RGBA8, 0);
  }
  if (rc) {
    error = file.string() + ": " + spng_strerror(rc);
    return false;
  }
  image.width = static_cast<int>(ihdr.width);
  image.height = static_cast<int>(ihdr.height);
  return true;
}

ImageDifference Compare(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size())
    return {255.0, 1.0};
  uint64_t total = 0, changed = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    int worst = 0;
    for (size_t k = 0; k < 3; ++k) {
      const int d = std::abs(a.rgba[i + k] - b.rgba[i + k]);
      total += static_cast<uint64_t>(d);
      worst = std::max(worst, d);
    }
    // Counts a pixel once by its worst colour channel; alpha is ignored. If one of two pixels is
    // off by 40 in red alone, the mean is 40 / 6, about 6.7, and the changed fraction is 0.5.
    changed += worst > 32;
  }
  const double pixels = static_cast<double>(a.rgba.size() / 4);
  return {static_cast<double>(total) / (pixels * 3), static_cast<double>(changed) / pixels};
}

Image Crop(const Image& image, int x, int y, int width, int height) {
  const int left = std::clamp(x, 0, image.width), top = std::clamp(y, 0, image.height);
  // Using the left edge as the lower bound keeps the width from going negative. In a
  // 640-pixel-wide image, x = 600 with width 100 gives 600 to 640, x = -10 with width 30 gives 0
  // to 20, and x = 700 gives an empty result.
  const int right = std::clamp(x + width, left, image.width);
  const int bottom = std::clamp(y + height, top, image.height);
  Image out{right - left, bottom - top, {}};
  out.rgba.reserve(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  for (int row = top; row < bottom; ++row) {
    const auto from = image.rgba.begin() + (static_cast<ptrdiff_t>(row) * image.width + left) * 4;
    out.rgba.insert(out.rgba.end(), from, from + static_cast<ptrdiff_t>(out.width) * 4);
  }
  return out;
}

}  // namespace sw::render
