#include "app/window/ui/Theme.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/window/ui/Pictures.h"

namespace sw::ui {
namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba Hex(unsigned rgb, float a = 1.0f) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// A rounded rectangle of `size` x `size` pixels: a vertical gradient from `top` to `bottom`
// inside a border, anti-aliased by the signed distance to the outline. A radius of half the
// size makes a disc.
std::vector<uint8_t> Plate(int size, float radius, Rgba top, Rgba bottom, float border,
                           Rgba borderColor) {
  std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
  const float half = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float px = x + 0.5f - half, py = y + 0.5f - half;
      const float qx = std::abs(px) - (half - radius), qy = std::abs(py) - (half - radius);
      const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                            std::min(std::max(qx, qy), 0.0f) - radius;  // < 0 inside
      const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
      const float inBorder = std::clamp(outside + border + 0.5f, 0.0f, 1.0f);
      Rgba c = Mix(top, bottom, static_cast<float>(y) / (size - 1));
      // A soft highlight along the top edge makes the plate read as raised.
      if (y < size / 3) c = Mix(c, Rgba{1, 1, 1, c.a}, 0.12f * (1.0f - y / (size / 3.0f)));
      c = Mix(c, borderColor, border > 0 ? inBorder : 0.0f);
      uint8_t* p = &out[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(c.r * 255.0f + 0.5f);
      p[1] = static_cast<uint8_t>(c.g * 255.0f + 0.5f);
      p[2] = static_cast<uint8_t>(c.b * 255.0f + 0.5f);
      p[3] = static_cast<uint8_t>(c.a * coverage * 255.0f + 0.5f);
    }
  return out;
}

// Diagonal hazard stripes, amber and near-black, `w` x `h`, with a period of 32 pixels.
std::vector<uint8_t> Stripes(int w, int h) {
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  const Rgba a = Hex(0xF2B21B), b = Hex(0x1E1E1E);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float period = 32.0f;
      const float phase = std::fmod(static_cast<float>(x + y) + 0.5f, period) / period;
      // Soft edges between the bands.
      const float t = std::clamp((std::abs(phase - 0.5f) - 0.25f) * 16.0f + 0.5f, 0.0f, 1.0f);
      const Rgba c = Mix(a, b, t);
      uint8_t* p = &out[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(c.r * 255.0f);
      p[1] = static_cast<uint8_t>(c.g * 255.0f);
      p[2] = static_cast<uint8_t>(c.b * 255.0f);
      p[3] = 255;
    }
  return out;
}

}  // namespace

Theme::Theme(Atlas& atlas) : mAtlasSize(static_cast<float>(atlas.Size())) {
  auto add = [&](const std::string& name, int size, float inset, const std::vector<uint8_t>& px) {
    Sprite s;
    s.region = atlas.Allocate(size, size);
    atlas.Write(s.region, px.data());
    s.inset = inset;
    mSprites[name] = s;
    return &mSprites[name];
  };
  const Rgba amberTop = Hex(0xFFC94A), amberBottom = Hex(0xF09A0E), amberEdge = Hex(0x7A4A00);
  const Rgba slateTop = Hex(0x46586C), slateBottom = Hex(0x26313D);
  add("btn", 64, 22, Plate(64, 18, amberTop, amberBottom, 3, amberEdge));
  add("btn_hold", 64, 22, Plate(64, 18, slateTop, slateBottom, 3, Hex(0xFFC94A)));
  add("panel", 64, 26, Plate(64, 22, Hex(0x22364A, 0.95f), Hex(0x15222F, 0.95f), 3, Hex(0xFFC94A)));
  auto fill = [&](const std::string& name, Rgba top, Rgba bottom) {
    Sprite s;
    s.fill = true;
    s.top = {top.r, top.g, top.b, top.a};
    s.bottom = {bottom.r, bottom.g, bottom.b, bottom.a};
    mSprites[name] = s;
  };
  fill("dim", Hex(0x000000, 0.55f), Hex(0x000000, 0.55f));
  add("bar_back", 32, 12,
      Plate(32, 10, Hex(0x10161C, 0.85f), Hex(0x1E2933, 0.85f), 2, Hex(0x05080B)));
  add("bar_fill", 32, 12, Plate(32, 10, Hex(0x9BE35A), Hex(0x3E9E2A), 0, Hex(0)));
  add("track", 32, 12, Plate(32, 12, Hex(0x1A232C, 0.9f), Hex(0x2C3945, 0.9f), 2, Hex(0x05080B)));
  add("knob", 64, 0, Plate(64, 32, amberTop, amberBottom, 3, amberEdge));
  add("stick_base", 128, 0,
      Plate(128, 64, Hex(0x26313D, 0.55f), Hex(0x10161C, 0.55f), 3, Hex(0xFFC94A, 0.8f)));
  // The menus' sky: deep evening blue over a warm horizon.
  fill("backdrop", Hex(0x17324F), Hex(0xC98A3E));
  {
    Sprite stripes;
    // One column more than the pattern's period, the last equal to the first, so tiles sampled
    // from texel centre to texel centre meet without a seam.
    stripes.region = atlas.Allocate(65, 16);
    atlas.Write(stripes.region, Stripes(65, 16).data());
    stripes.tiled = true;
    mSprites["hazard"] = stripes;
  }
  add("white", 4, 0, Plate(4, 0, Hex(0xFFFFFF), Hex(0xFFFFFF), 0, Hex(0)));
  {
    const Sprite& w = mSprites["white"];
    mWhite = Uv(w.region, 0.5f, 0.5f, 0.5f, 0.5f);
  }
  // Icon sprites: a Font Awesome sign on a plate (or alone).
  auto icon = [&](const std::string& name, const std::string& plate, char32_t code, Rgba c,
                  bool alone = false) {
    Sprite s = mSprites[plate];
    s.icon = code;
    s.iconColor = {c.r, c.g, c.b, c.a};
    s.iconOnly = alone;
    mSprites[name] = s;
  };
  add("lock_plate", 64, 0,
      Plate(64, 32, Hex(0x2A2F36, 0.92f), Hex(0x14181D, 0.92f), 3, Hex(0xFFC94A)));
  icon("lock", "lock_plate", 0xF023, Hex(0xFFC94A));          // padlock
  icon("game_complete", "btn", 0xF091, Hex(0xFFD54A), true);  // trophy
  icon("btn_pour", "btn", 0xF043, Hex(0x3B2A10));             // drop
  icon("btn_cut", "btn", 0xF0C4, Hex(0x3B2A10));              // scissors
  icon("emblem", "btn", 0xF0D1, Hex(0xFFC94A), true);         // truck
  mSprites["btn_pour"].captioned = mSprites["btn_cut"].captioned = true;
  // The controls of play: a Font Awesome sign or a picture of what moves, over a label.
  const Rgba sign = Hex(0xFFE7A8);
  auto control = [&](const std::string& name, char32_t code) {
    icon(name, "btn_hold", code, sign);
    mSprites[name].captioned = true;
  };
  control("btn_steer_left", 0xF053);   // chevron left
  control("btn_steer_right", 0xF054);  // chevron right
  control("btn_reverse", 0xF04A);      // backward
  control("btn_stop", 0xF04D);         // stop
  control("btn_release", 0xF127);      // broken chain: the hook lets go
  control("btn_sweep", 0xF021);        // turning brush
  control("btn_drill", 0xF013);        // turning bit
  control("btn_mission", 0xF0AE);      // task list
  icon("btn_pause", "btn_hold", 0xF04C, sign);
  for (const std::string& picture : PictureNames()) {
    Sprite s = mSprites["btn_hold"];
    s.picture = atlas.Allocate(kPictureSize, kPictureSize);
    atlas.Write(s.picture, DrawPicture(picture).data());
    s.captioned = true;
    // "pic_boom_up" on a hold plate is "btn_boom_up".
    mSprites["btn" + picture.substr(3)] = s;
  }
  {
    Sprite dots = mSprites["knob"];
    dots.dots = true;
    mSprites["loading_dots"] = dots;
  }
  mFallback = mSprites["btn_hold"];
}

const Sprite& Theme::Find(const std::string& name) const {
  auto it = mSprites.find(name);
  return it == mSprites.end() ? mFallback : it->second;
}

UvRect Theme::Uv(const AtlasRegion& r, float x0, float y0, float x1, float y1) const {
  return {(r.x + x0) / mAtlasSize, (r.y + y0) / mAtlasSize, (r.x + x1) / mAtlasSize,
          (r.y + y1) / mAtlasSize};
}

}  // namespace sw::ui
