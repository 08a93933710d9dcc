#pragma once
// The 3D view drawn at a fraction of the window's pixels: a colour and depth target of its own,
// stretched onto the caller's framebuffer with linear filtering once drawn, so what is drawn
// after it (the UI) keeps the window's full resolution.

#include <GLES3/gl3.h>

namespace sw::render {

class ScaledView {
 public:
  ScaledView() = default;
  ScaledView(const ScaledView&) = delete;
  ScaledView& operator=(const ScaledView&) = delete;
  ~ScaledView();

  // Binds a target of `scale` times the window's size in each direction (made or resized as
  // needed) and gives its size; false, with the caller's framebuffer still bound, when the
  // target cannot be made.
  bool Begin(int widthPx, int heightPx, float scale, int& viewW, int& viewH);
  // Stretches the target over the caller's framebuffer, which is bound again.
  void End(int widthPx, int heightPx);

 private:
  void Release();

  GLuint mFramebuffer = 0, mColor = 0, mDepth = 0;
  GLint mCaller = 0;
  int mW = 0, mH = 0;
};

}  // namespace sw::render
