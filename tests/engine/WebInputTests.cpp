// Input from the network: feeds nested without bound, and thumbnails decoded by hardened
// decoders that check the picture's size before decoding it.
#include <gtest/gtest.h>
#include <spng.h>
#include <turbojpeg.h>

#include <memory>
#include <string>

#include "engine/web/ImageDecoder.h"
#include "host/Web.h"

namespace sw::test {
namespace {

std::string Nested(int depth, const std::string& inner) {
  std::string text;
  text.reserve(static_cast<size_t>(depth) * 7 + inner.size());
  for (int i = 0; i < depth; ++i) text += "<a>";
  text += inner;
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

TEST(Engine_WebInput, FeedsNestedBeyondTheLimitAreMalformedShallowerOnesRead) {
  // A million levels is about 7 MB, under the fetch limit: it must not exhaust the stack.
  const XmlParseResult deep = ParseXml("<games>" + Nested(1000000, "x") + "</games>");
  EXPECT_FALSE(deep.root);
  EXPECT_NE(deep.error.find("nest deeper"), std::string::npos) << deep.error;

  // Below the limit the text of every descendant is collected, in document order.
  const XmlParseResult ok =
      ParseXml("<games><game>" + Nested(200, "in<b>ner</b>") + "tail</game></games>");
  ASSERT_TRUE(ok.root) << ok.error;
  const auto games = ok.root->Select("games/game");
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0]->Text(), "innertail");
}

// A solid-colour picture of `width` x `height` encoded as PNG by libspng.
std::string EncodePng(uint32_t width, uint32_t height) {
  std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = width;
  header.height = height;
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(ctx.get(), &header);
  std::string pixels;
  for (uint32_t i = 0; i < width * height; ++i) pixels += "\x10\x20\x30\xff";
  if (spng_encode_image(ctx.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG,
                        SPNG_ENCODE_FINALIZE) != 0)
    return {};
  size_t length = 0;
  int error = 0;
  void* buffer = spng_get_png_buffer(ctx.get(), &length, &error);
  std::string out(static_cast<const char*>(buffer), length);
  free(buffer);
  return out;
}

// A solid-colour picture encoded as JPEG by TurboJPEG.
std::string EncodeJpeg(int width, int height) {
  std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitCompress(), tjDestroy);
  std::string pixels;
  for (int i = 0; i < width * height; ++i) pixels += "\x20\x40\x80\xff";
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  if (tjCompress2(handle.get(), reinterpret_cast<const unsigned char*>(pixels.data()), width, 0,
                  height, TJPF_RGBA, &buffer, &length, TJSAMP_444, 90, 0) != 0)
    return {};
  std::string out(reinterpret_cast<const char*>(buffer), length);
  tjFree(buffer);
  return out;
}

// A JPEG whose Huffman table defines more than the 256 codes a table can hold, though its code
// lengths are consistent (255 codes of 9 bits and 20 of 10), put in front of a valid stream.
std::string JpegWithOversizedHuffmanTable() {
  const std::string valid = EncodeJpeg(2, 2);
  std::string counts(16, '\0');
  counts[8] = static_cast<char>(255);
  counts[9] = 20;
  const int codes = 255 + 20;
  const int length = 2 + 1 + 16 + codes;
  std::string table = "\xff\xc4";
  table += static_cast<char>(length >> 8);
  table += static_cast<char>(length & 0xff);
  table += '\0';
  table += counts;
  table += std::string(static_cast<size_t>(codes), '\x01');
  return valid.substr(0, 2) + table + valid.substr(2);
}

TEST(Engine_WebInput, ThumbnailsDecodeOnlyWhenWholeAndWithinTheSizeLimit) {
  const std::string png = EncodePng(3, 2);
  const std::string jpeg = EncodeJpeg(4, 3);
  ASSERT_FALSE(png.empty());
  ASSERT_FALSE(jpeg.empty());
  struct Row {
    const char* name;
    std::string bytes;
    int width;  // 0: refused
    int height;
  } rows[] = {
      {"png", png, 3, 2},
      {"jpeg", jpeg, 4, 3},
      {"png as wide as allowed", EncodePng(kMaxImageSide, 1), kMaxImageSide, 1},
      {"png one pixel too wide", EncodePng(kMaxImageSide + 1, 1), 0, 0},
      {"jpeg one pixel too tall", EncodeJpeg(1, kMaxImageSide + 1), 0, 0},
      {"truncated png", png.substr(0, png.size() - 20), 0, 0},
      {"truncated jpeg", jpeg.substr(0, jpeg.size() / 2), 0, 0},
      {"png signature only", png.substr(0, 8), 0, 0},
      {"jpeg with more than 256 Huffman codes", JpegWithOversizedHuffmanTable(), 0, 0},
      {"neither format", "GIF89a\x01\x00\x01\x00", 0, 0},
      {"empty", "", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto texture = DecodeImageBytes(row.bytes);
    if (row.width == 0) {
      EXPECT_FALSE(texture);
      continue;
    }
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, row.width);
    EXPECT_EQ(texture->height, row.height);
    ASSERT_EQ(texture->rgba.size(), static_cast<size_t>(row.width) * row.height * 4);
    EXPECT_EQ(texture->rgba[3], 255);  // opaque, as encoded
  }
  // The colours survive (the JPEG within its loss).
  auto decoded = DecodeImageBytes(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->rgba[0], 0x10);
  EXPECT_EQ(decoded->rgba[1], 0x20);
  EXPECT_EQ(decoded->rgba[2], 0x30);
  decoded = DecodeImageBytes(jpeg);
  ASSERT_TRUE(decoded);
  EXPECT_NEAR(decoded->rgba[2], 0x80, 4);
}

}  // namespace
}  // namespace sw::test
