#pragma once
// Drawing primitives of the UI on top of the quad batch: nine-slice sprites of the theme, icons,
// wrapped and aligned text, solid rectangles and textures. All rectangles are window pixels.

#include <string>

#include "app/window/ui/Atlas.h"
#include "app/window/ui/Fonts.h"
#include "app/window/ui/QuadBatch.h"
#include "app/window/ui/Theme.h"

namespace sw::ui {

enum class Align { Left, Center, Right };

struct TextStyle {
  float px = 28;  // window pixels
  Color color;
  Align align = Align::Center;
  bool bold = false;
  float padding = 6;  // window pixels kept free inside the box on the left and right
};

class Painter {
 public:
  Painter();
  // Compiles the shader and opens the fonts; false with a message.
  bool Init(std::string* error);
  // Starts a frame; `now` (seconds) drives animated sprites.
  void Begin(int width, int height, double now = 0);
  void End() { mBatch.End(); }

  void Solid(const Rect& r, const Color& c);
  // A theme sprite stretched over `r` by nine-slice; `fill` < 1 keeps only its left part;
  // `scale` sizes the slices (the screen fit's scale).
  void SpriteBox(const std::string& name, const Rect& r, const Color& tint, float scale,
                 float fill = 1.0f);
  // A Font Awesome sign centred in `r`, `px` high.
  void Icon(char32_t code, const Rect& r, float px, const Color& c);
  // Text wrapped inside `r`, the block centred vertically.
  void TextBox(const std::string& utf8, const Rect& r, const TextStyle& style);
  // A GL texture stretched over `r`.
  void Texture(unsigned texture, const Rect& r, const Color& tint);

  QuadBatch& Batch() { return mBatch; }
  const Theme& Looks() const { return mTheme; }

 private:
  Atlas mAtlas;
  Fonts mFonts;
  Theme mTheme;
  QuadBatch mBatch;
  unsigned mAtlasTexture = 0;
  double mNow = 0;
};

// "left", "center" (or anything else) and "right".
Align ParseAlign(const std::string& text);

}  // namespace sw::ui
