/*
 * Collects the UI elements laid out for the window, passes pointers to the input handler and draws
 * the elements with OpenGL ES through the painter. Two scales are in use: mWindowFit takes window
 * points to layout units for input, and mDrawFit takes layout units to framebuffer pixels for
 * drawing. The pointer calls, HidesWorld and Draw read the list from the last Collect, so a new
 * window size reaches the element rects only with the next Collect.
 */
#include "app/window/ui/UiLayer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "app/window/render/GlTexture.h"
#include "engine/Engine.h"
#include "engine/Joystick.h"
#include "host/Ui.h"

namespace sw::ui {
namespace {

// `shade` darkens the colour and leaves alpha alone, so a pressed or locked element gets darker
// but not more see-through.
Color Tinted(const Vec3& rgb, float alpha, float shade = 1.0f) {
  return {rgb.x * shade, rgb.y * shade, rgb.z * shade, alpha};
}

}  // namespace

// Deleting textures needs the GL context they were made in, so the layer must be destroyed while
// that context is current.
UiLayer::~UiLayer() {
  for (auto& [key, cached] : mTextures) {
    GLuint id = cached.id;
    glDeleteTextures(1, &id);
  }
}

bool UiLayer::Init(std::string* error) { return mPainter.Init(error); }

void UiLayer::SetWindowSize(int width, int height, const Insets& safeArea) {
  mLayout = Layout::For(static_cast<float>(width), static_cast<float>(height), safeArea);
  mWindowFit = mLayout.ToWindow();
}

bool UiLayer::PointerDown(Engine& engine, int64_t pointer, Vec2 window, double now) {
  return mInput.PointerDown(engine, mElements, pointer, mWindowFit.ToReference(window), now);
}

void UiLayer::PointerMove(Engine& engine, int64_t pointer, Vec2 window) {
  mInput.PointerMove(engine, mElements, pointer, mWindowFit.ToReference(window));
}

void UiLayer::PointerUp(Engine& engine, int64_t pointer, Vec2 window) {
  mInput.PointerUp(engine, pointer, mWindowFit.ToReference(window));
}

unsigned UiLayer::TextureFor(const std::shared_ptr<const Texture>& texture) {
  auto it = mTextures.find(texture.get());
  // The key is only an address, which a new texture may get after an old one is freed. The weak
  // pointer tells the two apart; on a mismatch the GL name is kept and the new pixels are uploaded
  // into it.
  if (it != mTextures.end() && it->second.source.lock() == texture) return it->second.id;
  GLuint id = it != mTextures.end() ? it->second.id : 0;
  if (!id) glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Only level 0 is uploaded, so the minifying filter has to be one that reads no mipmaps.
  render::SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture->rgba.data());
  mTextures[texture.get()] = {texture, id};
  return id;
}

void UiLayer::Collect(Engine& engine) {
  CollectUi(engine, mElements, mLayout);
  KeepModal(mElements);
}

// One image has to cover the whole reference screen by itself; two halves side by side do not
// count. An authored rect of 0, 0, 1280, 720 passes, one only 700 high does not.
bool UiLayer::HidesWorld() const {
  for (const UiElement& e : mElements)
    if (e.image && mPainter.Looks().Find(e.image->sprite).Opaque() && e.alpha >= 1.0f &&
        e.image->color == Vec3(1.0f) && e.placement.authored.x <= 0 &&
        e.placement.authored.y <= 0 &&
        e.placement.authored.x + e.placement.authored.width >= kReferenceWidth &&
        e.placement.authored.y + e.placement.authored.height >= kReferenceHeight)
      return true;
  return false;
}

void UiLayer::Draw(Engine& engine, int width, int height, double now) {
  // The framebuffer may have more pixels than the window has units (a high-density screen).
  mDrawFit = {static_cast<float>(width) / std::max(mLayout.width, 1.0f), 0.0f, 0.0f};
  // DrawElement reads these and mDrawFit, so they are set before the loop. A layout 1280 wide on a
  // framebuffer of 2560 pixels gives a scale of 2.
  mFramebufferWidth = static_cast<float>(width);
  mFramebufferHeight = static_cast<float>(height);
  mPainter.Begin(width, height, now);
  // List order is paint order: later elements cover earlier ones.
  for (const UiElement& e : mElements) DrawElement(e, now);
  // The screen fade covers the world and the UI alike.
  const float fade = engine.Fade().Alpha();
  if (fade > 0)
    mPainter.Solid(Rect{0, 0, static_cast<float>(width), static_cast<float>(height)},
                   Color{0, 0, 0, std::min(fade, 1.0f)});
}

void UiLayer::DrawElement(const UiElement& e, double now) {
  if (e.alpha <= 0.0f) return;
  const SceneObject& o = *e.object;
  const SceneObject* parent = o.Parent();
  // A refused press shakes the button and everything on it.
  float shake = mInput.ShakeOffset(o, now);
  float flash = 0;
  if (parent) {
    // Only the direct parent is asked, so a label or lock must be a child of the button itself to
    // shake with it. The flash comes from the parent alone because the refused press is recorded
    // for the button, not for its lock.
    shake += mInput.ShakeOffset(*parent, now);
    flash = mInput.LockFlash(*parent, now);
  }
  Rect reference = e.rect;
  reference.x += shake * e.zoom;
  Rect r = mDrawFit.ToWindow(reference);
  // Anchored images already stand relative to the window, so only plain ones are extended. The
  // result replaces `r`, so a picture or text on the same element uses the extended box too.
  if (e.image && (!e.takesInput || e.image->raycastTarget) && !e.placement.Anchored())
    r = BleedToEdges(e.placement.authored, r, mFramebufferWidth, mFramebufferHeight,
                     !mPainter.Looks().Find(e.image->sprite).tiled);
  // Framebuffer pixels per authored pixel: at a draw scale of 2 and a zoom of 0.9 this is 1.8, so
  // a font size of 20 is set at 36.
  const float scale = mDrawFit.scale * e.zoom;

  float shade = 1.0f, alpha = e.alpha;
  if (e.button) {
    // Tested before the held state, so a button that cannot be pressed keeps its locked shade
    // under a finger.
    if (!e.button->Pressable()) {
      shade = 0.55f;
    } else if (mInput.Pressed(o)) {
      shade = 0.75f;
    }
  } else if (e.pointer && mInput.Pressed(o)) {
    shade = 0.7f;
  }

  if (e.image) {
    Color tint = Tinted(e.image->color, alpha, shade);
    if (flash > 0 && e.image->lockIndicator) {
      // The lock of a refused level pulses up and glows red.
      const float grow = 1.0f + 0.35f * flash;
      // Grows about its centre: at a flash of 1 a lock 40 wide becomes 54 wide and starts 7
      // further left. The red tint below replaces the image's own colour and shade.
      r = {r.x - r.width * (grow - 1) * 0.5f, r.y - r.height * (grow - 1) * 0.5f, r.width * grow,
           r.height * grow};
      tint = {1.0f, 1.0f - 0.6f * flash, 1.0f - 0.6f * flash, alpha};
    }
    mPainter.SpriteBox(e.image->sprite, r, tint, scale, e.image->FillAmount());
  } else if (e.button || e.pointer) {
    mPainter.SpriteBox(e.button ? "btn" : "btn_hold", r, Tinted(Vec3(1.0f), alpha, shade), scale);
  }
  // The upload reads width x height x 4 bytes, so a texture with a shorter buffer is not drawn;
  // 100 x 50 needs 20000 bytes.
  if (e.raw && e.raw->texture && e.raw->texture->width > 0 &&
      e.raw->texture->rgba.size() >=
          static_cast<size_t>(e.raw->texture->width) * e.raw->texture->height * 4) {
    const float inset = 6 * scale;
    mPainter.Texture(TextureFor(e.raw->texture),
                     Rect{r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset},
                     Color{1, 1, 1, alpha});
  }
  if (e.slider) {
    const Slider& s = *e.slider;
    const float range = s.maxValue - s.minValue;
    // The reverse of the mapping in UiInput's SlideTo, again with the middle for an empty range. A
    // value of 2.5 between 0 and 10 gives 0.25.
    const float t = range != 0 ? std::clamp((s.Value() - s.minValue) / range, 0.0f, 1.0f) : 0.5f;
    // The knob runs along the slider's travel, over a track as long as the rect.
    const Rect travel = mDrawFit.ToWindow(SliderTravel(reference, e.zoom));
    const float knob = travel.height;
    const float trackH = std::max(knob * 0.35f, 4.0f);
    // The track starts half this distance inside the rect and is a whole one narrower, so it stays
    // centred and reaches past the knob's centre at both ends of the travel.
    const float inset = travel.x - r.x;
    mPainter.SpriteBox(
        "track",
        Rect{r.x + inset * 0.5f, travel.y + (knob - trackH) * 0.5f, r.width - inset, trackH},
        Color{1, 1, 1, alpha}, scale);
    mPainter.SpriteBox("knob",
                       Rect{travel.x + t * travel.width - knob * 0.5f, travel.y, knob, knob},
                       Color{shade, shade, shade, alpha}, scale);
  }
  if (e.joystick) {
    // The largest centred square, so half its side is the radius that UiInput measures the
    // pointer's offset in.
    const float side = std::min(r.width, r.height);
    const Rect base{r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side};
    mPainter.SpriteBox("stick_base", base, Color{1, 1, 1, alpha}, scale);
    const Vec2 k = e.joystick->Knob();
    const float knob = side * 0.42f;
    // The knob's y points up and the screen's down, hence the minus. On a base 200 wide, a knob at
    // (0, 1) has its centre 100 pixels above the middle, on the rim.
    mPainter.SpriteBox("knob",
                       Rect{base.x + side * 0.5f + k.x * side * 0.5f - knob * 0.5f,
                            base.y + side * 0.5f - k.y * side * 0.5f - knob * 0.5f, knob, knob},
                       Color{1, 1, 1, alpha}, scale);
  }
  if (e.text) {
    TextStyle style;
    style.px = e.text->fontSize * scale;
    // Text dims only on a button that cannot be pressed; a held button darkens its plate and keeps
    // its label bright.
    style.color = Tinted(e.text->color, alpha, e.button && !e.button->Pressable() ? 0.7f : 1.0f);
    style.align = ParseAlign(e.text->alignment);
    style.bold = e.text->bold;
    style.padding = 8 * scale;
    mPainter.TextBox(e.text->text, r, style);
  }
}

}  // namespace sw::ui
