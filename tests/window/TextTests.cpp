// Wrapping text into a box with the shipped font.
#include <gtest/gtest.h>

#include "app/window/ui/Atlas.h"
#include "app/window/ui/Fonts.h"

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

}  // namespace
}  // namespace sw::test
