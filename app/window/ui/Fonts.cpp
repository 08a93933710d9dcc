/*
 * Turns UTF-8 text into measured, wrapped lines and into glyphs rendered by FreeType. Init must
 * succeed first, as it opens the faces that the rest relies on. GlyphFor renders a glyph on first
 * request, stores its pixels in the atlas and caches it by face, code and size; Width and Wrap
 * measure through it, so measuring text also fills the atlas.
 */
#include "app/window/ui/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <filesystem>

namespace sw::ui {
namespace {

// Rows are indexed by the Face value, like mFaces; Init tries the paths of a row from left to
// right and keeps the first that opens.
const char* const kFontFiles[3][2] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
     "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"},
    {"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
     "/usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf"},
};

FT_Face AsFace(void* face) { return static_cast<FT_Face>(face); }

}  // namespace

// Malformed input never fails: a stray byte, a cut-off sequence or a bad continuation byte becomes
// U+FFFD.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1, C3 & 1F gives 3, and 3
    // << 6 | 29 gives E9, the letter é.
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      ok = ok && (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(ok ? code : 0xFFFD);
    // After a bad sequence only the lead byte is skipped, so a valid character right behind it is
    // still decoded.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

Fonts::~Fonts() {
  // Faces go before the library, because FT_Done_FreeType also destroys the faces still open and
  // would leave these pointers dangling.
  for (void* face : mFaces)
    if (face) FT_Done_Face(AsFace(face));
  if (mLibrary) FT_Done_FreeType(static_cast<FT_Library>(mLibrary));
}

bool Fonts::Init(std::string* error) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    *error = "FreeType does not start";
    return false;
  }
  mLibrary = library;
  for (int f = 0; f < 3; ++f)
    for (const char* path : kFontFiles[f]) {
      FT_Face face = nullptr;
      if (!mFaces[f] && std::filesystem::exists(path) && FT_New_Face(library, path, 0, &face) == 0)
        mFaces[f] = face;
    }
  // Only the first two faces are required. Without the third, Init still succeeds and GlyphFor
  // returns null for that face.
  if (!mFaces[0] || !mFaces[1]) {
    *error = std::string("the DejaVu Sans font is missing (") + kFontFiles[0][0] +
             "); install fonts-dejavu-core";
    return false;
  }
  return true;
}

// The pixel size is state of the face shared by all callers, so it must be set again before each
// load or metrics read.
bool Fonts::SetSize(Face face, int px) {
  void* f = mFaces[static_cast<int>(face)];
  return f && FT_Set_Pixel_Sizes(AsFace(f), 0, static_cast<FT_UInt>(px)) == 0;
}

const Glyph* Fonts::GlyphFor(Face face, char32_t code, int px) {
  const auto key = std::make_tuple(static_cast<int>(face), code, px);
  if (auto it = mGlyphs.find(key); it != mGlyphs.end()) return &it->second;
  if (!SetSize(face, px)) return nullptr;
  FT_Face f = AsFace(mFaces[static_cast<int>(face)]);
  const FT_UInt index = FT_Get_Char_Index(f, code);
  // Index 0 is the font's missing-glyph box. Returning null instead lets the caller skip the
  // character; a space passes regardless, for its advance.
  if (index == 0 && code != U' ') return nullptr;
  if (FT_Load_Glyph(f, index, FT_LOAD_RENDER) != 0) return nullptr;
  const FT_Bitmap& bitmap = f->glyph->bitmap;
  Glyph glyph;
  glyph.left = f->glyph->bitmap_left;
  glyph.top = f->glyph->bitmap_top;
  // FreeType gives advances in 1/64 pixel, so 832 is 13 pixels.
  glyph.advance = static_cast<float>(f->glyph->advance.x) / 64.0f;
  // A blank glyph such as the space takes no atlas room but is cached with its advance.
  if (bitmap.width > 0 && bitmap.rows > 0) {
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    glyph.region = mAtlas.Allocate(w, h);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        // White with the coverage as alpha, so multiplying by a colour tints the text.
        p[0] = p[1] = p[2] = 255;
        p[3] = bitmap.buffer[y * bitmap.pitch + x];
      }
    mAtlas.Write(glyph.region, rgba.data());
  }
  return &mGlyphs.emplace(key, glyph).first->second;
}

float Fonts::Ascender(Face face, int px) {
  if (!SetSize(face, px)) return static_cast<float>(px);
  return static_cast<float>(AsFace(mFaces[static_cast<int>(face)])->size->metrics.ascender) / 64.0f;
}

float Fonts::LineHeight(Face face, int px) {
  if (!SetSize(face, px)) return static_cast<float>(px);
  return static_cast<float>(AsFace(mFaces[static_cast<int>(face)])->size->metrics.height) / 64.0f;
}

float Fonts::Width(Face face, int px, const std::u32string& text) {
  float w = 0;
  for (char32_t c : text)
    if (const Glyph* g = GlyphFor(face, c, px)) w += g->advance;
  return w;
}

// Breaks greedily at spaces and newlines. Empty text gives one empty line, a trailing newline adds
// one, runs of spaces shrink to one, and text past maxLines is dropped.
std::vector<TextLine> Fonts::Wrap(Face face, int px, std::string_view utf8, float maxWidth,
                                  size_t maxLines) {
  std::vector<TextLine> lines;
  if (maxLines == 0) return lines;
  const std::u32string text = DecodeUtf8(utf8);
  auto advance = [&](char32_t c) {
    const Glyph* g = GlyphFor(face, c, px);
    return g ? g->advance : 0.0f;
  };
  TextLine line;
  size_t i = 0;
  while (i <= text.size()) {
    if (i == text.size() || text[i] == U'\n') {
      lines.push_back(line);
      if (lines.size() == maxLines) break;
      line = {};
      ++i;
      if (i > text.size()) break;
      continue;
    }
    // The next word and the space before it.
    size_t end = i;
    while (end < text.size() && text[end] != U' ' && text[end] != U'\n') ++end;
    std::u32string word = text.substr(i, end - i);
    const float wordWidth = Width(face, px, word);
    const float space = line.text.empty() ? 0.0f : advance(U' ');
    // With maxWidth 100, a line of 60 and a space of 5, a word of 35 still fits and one of 40
    // starts a new line.
    if (!line.text.empty() && line.width + space + wordWidth > maxWidth) {
      lines.push_back(line);
      if (lines.size() == maxLines) break;
      line = {};
    }
    if (line.text.empty() && wordWidth > maxWidth) {
      // A word wider than the box is broken where it overflows.
      for (char32_t c : word) {
        const float a = advance(c);
        // The first character is placed even if it alone exceeds maxWidth, so no empty line is
        // emitted. The leftover piece stays in line, and the next word may follow it.
        if (!line.text.empty() && line.width + a > maxWidth) {
          lines.push_back(line);
          if (lines.size() == maxLines) return lines;
          line = {};
        }
        line.text.push_back(c);
        line.width += a;
      }
    } else {
      if (!line.text.empty()) {
        line.text.push_back(U' ');
        line.width += space;
      }
      line.text += word;
      line.width += wordWidth;
    }
    i = end;
    while (i < text.size() && text[i] == U' ') ++i;
  }
  return lines;
}

}  // namespace sw::ui
