#pragma once
// Text through FreeType: DejaVu Sans (regular and bold) for words and Font Awesome for icons,
// each glyph rasterised once per pixel size into the UI atlas.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/window/ui/Atlas.h"

namespace sw::ui {

enum class Face { Regular, Bold, Icons };

struct Glyph {
  AtlasRegion region;
  int left = 0, top = 0;  // bitmap offset from the pen, pixels (top is above the baseline)
  float advance = 0;      // pixels
};

// One laid-out line of text.
struct TextLine {
  std::u32string text;
  float width = 0;
};

class Fonts {
 public:
  explicit Fonts(Atlas& atlas) : mAtlas(atlas) {}
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  ~Fonts();

  // Opens the font files from the system's font folders; false with a message when the word
  // font is missing (icons are optional: without them icon sprites are drawn without a sign).
  bool Init(std::string* error);
  // The glyph of `code` at `px` pixels, rasterised on first use; null when the face lacks it.
  const Glyph* GlyphFor(Face face, char32_t code, int px);
  float Ascender(Face face, int px);
  float LineHeight(Face face, int px);
  // Splits `text` into lines no wider than `maxWidth` pixels, breaking at spaces (and inside a
  // word only when the word alone is too wide); explicit newlines break too. Stops after
  // `maxLines` lines.
  std::vector<TextLine> Wrap(Face face, int px, std::string_view utf8, float maxWidth,
                             size_t maxLines = SIZE_MAX);
  float Width(Face face, int px, const std::u32string& text);

 private:
  bool SetSize(Face face, int px);

  Atlas& mAtlas;
  void* mLibrary = nullptr;
  void* mFaces[3] = {nullptr, nullptr, nullptr};
  std::map<std::tuple<int, char32_t, int>, Glyph> mGlyphs;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace sw::ui
