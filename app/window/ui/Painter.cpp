/*
 * Turns theme sprites, icons and wrapped text into quads queued on the batch. Begin uploads the
 * atlas and keeps its texture name, which the atlas-based calls then pass along, so it has to come
 * before them in a frame. Text and icons may add glyphs to the atlas while they are being queued,
 * and the hook set in Init uploads the atlas again before each draw. Quads are painted in call
 * order, so later calls cover earlier ones.
 */
#include "app/window/ui/Painter.h"

#include "app/window/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace sw::ui {

Align ParseAlign(const std::string& text) {
  if (text == "left") return Align::Left;
  if (text == "right") return Align::Right;
  return Align::Center;
}

// The fonts and the theme are both built on the atlas, so it must stay declared before them in the
// class: members are constructed in declaration order.
Painter::Painter() : mAtlas(2048), mFonts(mAtlas), mTheme(mAtlas) {}

bool Painter::Init(std::string* error) {
  if (!mBatch.Init(error) || !mFonts.Init(error)) return false;
  // A glyph first needed in the middle of a frame enters the atlas after Begin has uploaded it, so
  // the upload is repeated just before a draw samples the texture.
  mBatch.SetBeforeDraw([this] { mAtlas.Upload(); });
  return true;
}

void Painter::Begin(int width, int height, double now) {
  mNow = now;
  mAtlasTexture = mAtlas.Upload();
  mBatch.Begin(width, height);
}

void Painter::Solid(const Rect& r, const Color& c) {
  // Draws through the atlas texture rather than texture 0, so a solid rectangle between sprites or
  // glyphs does not force a flush.
  mBatch.Quad(mAtlasTexture, r, mTheme.White(), c);
}

void Painter::Texture(unsigned texture, const Rect& r, const Color& tint) {
  mBatch.Quad(texture, r, UvRect{}, tint);
}

// Gradient, dots and tiled sprites draw themselves and return. The others paint a plate (unless
// icon-only), then the picture, then the icon on top. `fill` narrows just the plate, so the sign
// stays in place while a bar empties.
void Painter::SpriteBox(const std::string& name, const Rect& r, const Color& tint, float scale,
                        float fill) {
  const Sprite& s = mTheme.Find(name);
  const AtlasRegion& a = s.region;
  const float size = static_cast<float>(a.width);
  if (s.fill) {
    auto tinted = [&](const Color& c) {
      return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    };
    mBatch.Fill(r, tinted(s.top), tinted(s.bottom));
    return;
  }
  if (s.dots) {
    // Three discs across the box, each swelling in turn.
    const float d = std::min(r.height, r.width / 3.0f);
    for (int i = 0; i < 3; ++i) {
      // Each disc runs 2.5 cycles a second, about a third of a cycle behind the one before it.
      // `pulse` goes from 0 to 1, so the size goes from 0.55 to 0.9 of `d` and neighbouring discs
      // never touch.
      const double phase = mNow * 2.5 - i * 0.33;
      const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(phase * 2.0 * 3.14159265));
      const float k = d * (0.55f + 0.35f * pulse);
      const float cx = r.x + r.width * (i + 0.5f) / 3.0f, cy = r.y + r.height * 0.5f;
      mBatch.Quad(mAtlasTexture, Rect{cx - k * 0.5f, cy - k * 0.5f, k, k},
                  mTheme.Uv(a, 0.5f, 0.5f, size - 0.5f, size - 0.5f),
                  Color{tint.r, tint.g, tint.b, tint.a * (0.5f + 0.5f * pulse)});
    }
    return;
  }
  if (s.tiled) {
    const float span = a.width - 1.0f;  // texel centre to texel centre
    // The tile keeps the sprite's proportions at the box's height, and the last one is cut rather
    // than squeezed. With a span of 64, a region height of 32 and a box 16 high, a tile is 32
    // wide; a box 80 wide gets 32, 32 and 16, the last sampling half the span.
    const float tile = r.height * span / static_cast<float>(a.height);
    for (float x = r.x; x < r.x + r.width; x += tile) {
      const float w = std::min(tile, r.x + r.width - x);
      mBatch.Quad(mAtlasTexture, Rect{x, r.y, w, r.height},
                  mTheme.Uv(a, 0.5f, 0.5f, 0.5f + span * (w / tile), a.height - 0.5f), tint);
    }
    return;
  }
  if (!s.iconOnly) {
    Rect box = r;
    box.width *= std::clamp(fill, 0.0f, 1.0f);
    if (s.inset <= 0) {
      // Coordinates stop half a texel inside the region, so linear filtering does not blend in its
      // neighbours in the atlas.
      mBatch.Quad(mAtlasTexture, box, mTheme.Uv(a, 0.5f, 0.5f, size - 0.5f, size - 0.5f), tint);
    } else {
      // Corners keep their shape; they shrink only where the box is too small for them.
      const float edge = std::min({s.inset * scale * 0.75f, box.width * 0.5f, box.height * 0.5f});
      // With an inset of 16 and scale 1 the edge is 12 pixels, so a box 100 wide is cut at 0, 12,
      // 88 and 100. A box 20 wide limits the edge to 10, and the batch drops the middle column,
      // now of zero width.
      const float xs[4] = {box.x, box.x + edge, box.x + box.width - edge, box.x + box.width};
      const float ys[4] = {box.y, box.y + edge, box.y + box.height - edge, box.y + box.height};
      // The same coordinates serve both axes, so a sprite with an inset has to be square.
      const float us[4] = {0.5f, s.inset, size - s.inset, size - 0.5f};
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
          mBatch.Quad(mAtlasTexture, Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                      mTheme.Uv(a, us[i], us[j], us[i + 1], us[j + 1]), tint);
    }
  }
  Rect place = r;
  // On a wide plate the sign sits in the left square, leaving room for a label; a captioned
  // plate keeps its bottom strip for one.
  const bool wide = !s.iconOnly && r.width > r.height * 1.4f;
  if (wide) {
    place.width = r.height;
  } else if (s.captioned) {
    // At scale 1 a plate 100 high leaves 66 for the sign. One 60 high would leave just 26, so the
    // 60% floor gives it 36.
    place.height = std::max(r.height - 34 * scale, r.height * 0.6f);
  }
  if (s.picture.valid) {
    const float side = std::min(place.width, place.height) * 0.9f;
    const float w = static_cast<float>(s.picture.width), h = static_cast<float>(s.picture.height);
    mBatch.Quad(mAtlasTexture,
                Rect{place.x + (place.width - side) * 0.5f, place.y + (place.height - side) * 0.5f,
                     side, side},
                mTheme.Uv(s.picture, 0.5f, 0.5f, w - 0.5f, h - 0.5f), tint);
  }
  if (s.icon) {
    const float px = std::min(place.width, place.height) * (s.iconOnly    ? 0.9f
                                                            : s.captioned ? 0.6f
                                                                          : 0.55f);
    Color c = s.iconColor;
    c.r *= tint.r;
    c.g *= tint.g;
    c.b *= tint.b;
    c.a *= tint.a;
    Icon(s.icon, place, px, c);
  }
}

void Painter::Icon(char32_t code, const Rect& r, float px, const Color& c) {
  // Glyphs are cached per whole pixel size, so 24.6 asks for 25, and a tiny box still asks for at
  // least 1.
  const int size = std::max(1, static_cast<int>(std::lround(px)));
  const Glyph* g = mFonts.GlyphFor(Face::Icons, code, size);
  if (!g || !g->region.valid) return;
  const float w = static_cast<float>(g->region.width), h = static_cast<float>(g->region.height);
  // Centres the bitmap itself, ignoring the glyph's pen offsets, and rounds to whole pixels so
  // texels map one to one.
  const Rect at{std::round(r.x + (r.width - w) * 0.5f), std::round(r.y + (r.height - h) * 0.5f), w,
                h};
  mBatch.Quad(mAtlasTexture, at, mTheme.Uv(g->region, 0, 0, w, h), c);
}

void Painter::TextBox(const std::string& utf8, const Rect& r, const TextStyle& style) {
  if (utf8.empty() || style.color.a <= 0) return;
  const Face face = style.bold ? Face::Bold : Face::Regular;
  const float maxWidth = std::max(r.width - 2 * style.padding, 1.0f);
  const TextLayout layout = LayOutText(mFonts, face, style.px, utf8, maxWidth, r.height);
  const int px = layout.px;
  const std::vector<TextLine>& lines = layout.lines;
  // Metrics and glyphs take the size the layout returns, not `style.px`, so line spacing and
  // letters agree.
  const float lineHeight = mFonts.LineHeight(face, px);
  const float ascender = mFonts.Ascender(face, px);
  // Light text gets a soft dark shadow so it reads over the bright sky and the ground alike.
  const bool shadow = 0.3f * style.color.r + 0.55f * style.color.g + 0.15f * style.color.b > 0.6f;
  const float offset = std::max(1.0f, std::round(style.px * 0.06f));
  const Color shadowColor{0, 0, 0, 0.45f * style.color.a};
  // A block taller than the box gets a negative margin here and spills out equally above and
  // below.
  float y = r.y + (r.height - lineHeight * static_cast<float>(lines.size())) * 0.5f;
  for (const TextLine& line : lines) {
    float x = r.x + style.padding;
    if (style.align == Align::Center) x = r.x + (r.width - line.width) * 0.5f;
    if (style.align == Align::Right) x = r.x + r.width - style.padding - line.width;
    x = std::round(x);
    const float baseline = std::round(y + ascender);
    for (char32_t c : line.text) {
      const Glyph* g = mFonts.GlyphFor(face, c, px);
      // A code the face lacks takes no room, while a glyph without a bitmap, such as a space,
      // still moves the pen.
      if (!g) continue;
      if (g->region.valid) {
        const float w = static_cast<float>(g->region.width),
                    h = static_cast<float>(g->region.height);
        // The pen keeps its fractional advance and is rounded just for drawing, so rounding errors
        // do not add up along the line.
        const Rect at{std::round(x) + g->left, baseline - g->top, w, h};
        const UvRect uv = mTheme.Uv(g->region, 0, 0, w, h);
        if (shadow)
          mBatch.Quad(mAtlasTexture, Rect{at.x + offset, at.y + offset, w, h}, uv, shadowColor);
        mBatch.Quad(mAtlasTexture, at, uv, style.color);
      }
      x += g->advance;
    }
    y += lineHeight;
  }
}

}  // namespace sw::ui
