#include "app/window/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace sw::ui {
namespace {

// The smallest size tried, as a share of the asked one, and the steps down to it.
constexpr float kShrinkStep = 0.07f;
constexpr int kShrinkSteps = 6;

int SizeAtStep(float px, int step) {
  return std::max(1, static_cast<int>(std::lround(px * (1.0f - kShrinkStep * step))));
}

// The bytes of `utf8` that hold its first `count` code points (a lead byte and its followers).
size_t PrefixOfCodePoints(std::string_view utf8, size_t count) {
  size_t i = 0;
  for (size_t seen = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    if (seen++ == count) break;
  }
  return i;
}

// Every word fits the width and the lines fit the height at `px`.
bool FitsWhole(Fonts& fonts, Face face, int px, const std::u32string& text, float maxWidth,
               float maxHeight, size_t lineCount) {
  if (static_cast<float>(lineCount) * fonts.LineHeight(face, px) > maxHeight) return false;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == U' ' || text[i] == U'\n') {
      if (i > start && fonts.Width(face, px, text.substr(start, i - start)) > maxWidth)
        return false;
      start = i + 1;
    }
  return true;
}

}  // namespace

TextLayout LayOutText(Fonts& fonts, Face face, float px, std::string_view utf8, float maxWidth,
                      float maxHeight) {
  // What the box can show at the smallest size: its lines, and on each line at most two code
  // points a pixel (a glyph advances a pixel or more at any size a label is read at; the
  // rest is a margin). Two lines more than fit are kept, as a text just too long spills over
  // its box on both sides rather than losing its ends.
  const int smallest = SizeAtStep(px, kShrinkSteps);
  const float lineHeight = std::max(1.0f, fonts.LineHeight(face, smallest));
  const size_t maxLines = static_cast<size_t>(std::max(0.0f, maxHeight) / lineHeight) + 2;
  const size_t perLine = static_cast<size_t>(std::ceil(std::max(1.0f, maxWidth))) * 2 + 16;
  TextLayout layout;
  layout.bytesRead = PrefixOfCodePoints(utf8, maxLines * perLine);
  const std::string_view shown = utf8.substr(0, layout.bytesRead);
  const bool cut = shown.size() < utf8.size();
  const std::u32string text = DecodeUtf8(shown);
  layout.px = std::max(1, static_cast<int>(std::lround(px)));
  for (int step = 0;; ++step) {
    layout.lines = fonts.Wrap(face, layout.px, shown, maxWidth, maxLines);
    if (step == kShrinkSteps ||
        (!cut && FitsWhole(fonts, face, layout.px, text, maxWidth, maxHeight, layout.lines.size())))
      break;
    layout.px = SizeAtStep(px, step + 1);
  }
  return layout;
}

}  // namespace sw::ui
