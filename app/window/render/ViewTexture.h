#pragma once
// An offscreen colour texture with its own depth buffer that a small view (the minimap) is
// drawn into once and shown from on the frames it is not redrawn.

#include <GLES3/gl3.h>

namespace sw::render {

class ViewTexture {
 public:
  ViewTexture() = default;
  ViewTexture(const ViewTexture&) = delete;
  ViewTexture& operator=(const ViewTexture&) = delete;
  ~ViewTexture() { Release(); }

  // Binds it for drawing at `size` pixels a side (made or remade at that size) and sets the
  // viewport; false, with nothing bound, when the driver cannot make it.
  bool Begin(int size);
  // Binds `previous` again.
  void End(GLuint previous) const { glBindFramebuffer(GL_FRAMEBUFFER, previous); }
  GLuint Texture() const { return mColor; }
  int Size() const { return mSize; }

 private:
  void Release();
  GLuint mFramebuffer = 0, mColor = 0, mDepth = 0;
  int mSize = 0;
};

}  // namespace sw::render
