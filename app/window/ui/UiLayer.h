#pragma once
// The game's UI in the window: the elements of the loaded scenes drawn at their placements on
// the reference screen fitted into the window, pointers routed to them, and the screen fade.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/window/ui/Painter.h"
#include "app/window/ui/UiInput.h"
#include "app/window/ui/UiTree.h"

namespace sw {
struct Texture;
}

namespace sw::ui {

class UiLayer {
 public:
  UiLayer() = default;
  UiLayer(const UiLayer&) = delete;
  UiLayer& operator=(const UiLayer&) = delete;
  ~UiLayer();

  // Needs a current GL ES 3.0 context. False with a message.
  bool Init(std::string* error);
  // The window's size and its safe area's insets (window units, as pointer events use).
  void SetWindowSize(int width, int height, const Insets& safeArea = {});
  // Pointer events in window units; PointerDown returns false when no element took the press
  // (a tap on the 3D view). Elements are those drawn last frame, as the player saw them.
  bool PointerDown(Engine& engine, int64_t pointer, Vec2 window, double now);
  void PointerMove(Engine& engine, int64_t pointer, Vec2 window);
  void PointerUp(Engine& engine, int64_t pointer, Vec2 window);
  void ReleaseAll(Engine& engine) { mInput.ReleaseAll(engine); }

  // Gathers this frame's elements (before the world is drawn, so the window can tell whether
  // the world shows at all).
  void Collect(Engine& engine);
  // An opaque backdrop covers the whole screen (the menus): drawing the world would be wasted.
  bool HidesWorld() const;
  // Starts a UI frame on the `width` x `height` framebuffer and draws the elements gathered,
  // then the screen fade over them. Painting more (the advertisement overlays) may follow
  // before End.
  void Draw(Engine& engine, int width, int height, double now);
  void End() { mPainter.End(); }

  Painter& Paint() { return mPainter; }
  // The layout units of the last Draw in framebuffer pixels, and the layout screen.
  const ScreenFit& FramebufferFit() const { return mDrawFit; }
  const Layout& Screen() const { return mLayout; }
  const std::vector<UiElement>& Elements() const { return mElements; }

 private:
  void DrawElement(const UiElement& e, double now);
  unsigned TextureFor(const std::shared_ptr<const Texture>& texture);

  Painter mPainter;
  UiInput mInput;
  std::vector<UiElement> mElements;
  Layout mLayout;        // the window's screen
  ScreenFit mWindowFit;  // window units, for pointers
  ScreenFit mDrawFit;    // framebuffer pixels, for drawing
  float mFramebufferWidth = 0, mFramebufferHeight = 0;
  struct CachedTexture {
    std::weak_ptr<const Texture> source;
    unsigned id = 0;
  };
  std::map<const Texture*, CachedTexture> mTextures;
};

}  // namespace sw::ui
