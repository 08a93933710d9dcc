// Wrapping text into a box with the shipped font.
#include <gtest/gtest.h>

#include "app/window/ui/Atlas.h"
#include "app/window/ui/Fonts.h"
#include "app/window/ui/TextLayout.h"

namespace sw::test {
namespace {

TEST(Window_Text, WrapsAtSpacesAndBreaksOnlyOverlongWords) {
  ui::Atlas atlas(512);
  ui::Fonts fonts(atlas);
  std::string error;
  ASSERT_TRUE(fonts.Init(&error)) << error;
  const float wide = fonts.Width(ui::Face::Regular, 20, U"Tap the ground");
  struct Row {
    const char* name;
    const char* text;
    float width;
    size_t lines;
  } rows[] = {
      {"fits on one line", "Tap the ground", wide + 1, 1},
      {"two words per line", "Tap the ground to walk", wide + 1, 2},
      {"a newline always breaks", "Tap\nthe", 1000, 2},
      {"a word wider than the box is split", "Supercalifragilistic", 40, 0},
      {"empty text is one empty line", "", 100, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto lines = fonts.Wrap(ui::Face::Regular, 20, row.text, row.width);
    if (row.lines)
      EXPECT_EQ(lines.size(), row.lines);
    else
      EXPECT_GT(lines.size(), 2u);
    for (const auto& line : lines) EXPECT_LE(line.width, row.width + 0.01f);
  }
  EXPECT_EQ(ui::DecodeUtf8("\xE2\x80\xB9 Back"), std::u32string(U"\u2039 Back"));
  EXPECT_EQ(ui::DecodeUtf8("a\xFF"), std::u32string(U"a\uFFFD"));
}

TEST(Window_Text, ALabelLaysOutOnlyWhatItsBoxCanShow) {
  ui::Atlas atlas(512);
  ui::Fonts fonts(atlas);
  std::string error;
  ASSERT_TRUE(fonts.Init(&error)) << error;
  constexpr float kWidth = 288, kHeight = 100, kPx = 28;
  constexpr size_t kHuge = 7 << 20;  // a 7 MB promotional text froze the window
  auto repeated = [](std::string_view unit) {
    std::string text;
    while (text.size() < kHuge) text += unit;
    return text;
  };
  struct Row {
    const char* name;
    std::string text;
  } rows[] = {
      {"words", repeated("crane ")},
      {"one word", std::string(kHuge, 'x')},
      {"newlines", std::string(kHuge, '\n')},
      {"two-byte letters", repeated("\xC3\xA9")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto layout = ui::LayOutText(fonts, ui::Face::Regular, kPx, row.text, kWidth, kHeight);
    // Set at the smallest size, a box this high holds a handful of lines.
    const float lineHeight = fonts.LineHeight(ui::Face::Regular, layout.px);
    EXPECT_EQ(layout.px, 16);  // 28 px less six steps of 7 %
    EXPECT_LE(layout.lines.size(), static_cast<size_t>(kHeight / lineHeight) + 2);
    EXPECT_LT(layout.bytesRead, 16u << 10);
    for (const auto& line : layout.lines) EXPECT_LE(line.width, kWidth + 0.01f);
    // What shows is what the whole text would show: the first lines of its longer prefix.
    const std::string prefix = row.text.substr(0, 32 << 10);
    const auto whole = fonts.Wrap(ui::Face::Regular, layout.px, prefix, kWidth);
    ASSERT_GE(whole.size(), layout.lines.size());
    for (size_t i = 0; i < layout.lines.size(); ++i) EXPECT_EQ(layout.lines[i].text, whole[i].text);
  }
  // A text that fits is laid out whole at its own size.
  const auto fits =
      ui::LayOutText(fonts, ui::Face::Regular, kPx, "Tap the ground", kWidth, kHeight);
  EXPECT_EQ(fits.px, 28);
  EXPECT_EQ(fits.bytesRead, 14u);
  ASSERT_EQ(fits.lines.size(), 1u);
  EXPECT_EQ(fits.lines[0].text, U"Tap the ground");
}

}  // namespace
}  // namespace sw::test
