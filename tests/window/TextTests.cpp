// Wrapping text into a box with the shipped font.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "app/window/ui/Atlas.h"
#include "app/window/ui/Fonts.h"
#include "app/window/ui/ScreenFit.h"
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

// The shipped object named `name` anywhere below `objects`, or null.
const nlohmann::json* FindNamed(const nlohmann::json& objects, const std::string& name) {
  for (const nlohmann::json& o : objects) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      if (const nlohmann::json* found = FindNamed(o["children"], name)) return found;
  }
  return nullptr;
}

// Briefings name the controls of each step and run to 200 characters: the shipped briefing
// label shows such a text whole, at a size a phone's player reads, on a phone held sideways.
TEST(Window_Text, TheBriefingLabelHoldsTwoHundredCharactersLegiblyOnAPhone) {
  std::ifstream in(std::string(SW_CONTENT_DIR) + "/scenes/gameplay.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  const nlohmann::json* label = FindNamed(scene["objects"], "txtMission");
  ASSERT_NE(label, nullptr);
  ui::Placement placement;
  float fontSize = 0;
  for (const nlohmann::json& c : (*label)["components"]) {
    if (c["type"] == "RectPlacement") {
      placement.authored = {c["x"], c["y"], c["width"], c["height"]};
      ASSERT_TRUE(ui::ParseAnchor(c.value("anchorX", ""), &placement.x));
      ASSERT_TRUE(ui::ParseAnchor(c.value("anchorY", ""), &placement.y));
    }
    if (c["type"] == "Text") fontSize = c["fontSize"];
  }
  ASSERT_GT(fontSize, 0);
  const std::string text =
      "Drive to the sand with the pedals, then lower the boom and curl the bucket to scoop. "
      "Swing to the truck with the slew lever and open the bucket over it. Fill it with three "
      "loads before the time runs out.";
  ASSERT_GE(text.size(), 200u);
  ui::Atlas atlas(1024);
  ui::Fonts fonts(atlas);
  std::string error;
  ASSERT_TRUE(fonts.Init(&error)) << error;
  // As the window draws a label on an 844 x 390 CSS pixel screen: its size and padding in
  // layout units, taken to CSS pixels.
  const ui::Layout layout = ui::Layout::For(844, 390);
  const ui::Rect box = layout.Place(placement);
  const float scale = layout.scale * layout.Zoom(placement);
  const float padding = 8 * scale;
  const ui::TextLayout laid =
      ui::LayOutText(fonts, ui::Face::Regular, fontSize * scale, text,
                     box.width * layout.scale - 2 * padding, box.height * layout.scale);
  EXPECT_EQ(laid.bytesRead, text.size());
  EXPECT_LE(static_cast<float>(laid.lines.size()) * fonts.LineHeight(ui::Face::Regular, laid.px),
            box.height * layout.scale);
  // At its authored size, not set smaller to fit, and that size reads on a phone.
  EXPECT_GE(laid.px, static_cast<int>(fontSize * scale));
  EXPECT_GE(laid.px, 15) << "CSS pixels";
}

}  // namespace
}  // namespace sw::test
