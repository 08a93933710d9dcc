#pragma once
// A GL ES 3.0 context without a window (EGL on Mesa's surfaceless platform) rendering into a
// framebuffer of a fixed size, for golden images and the render benchmark.

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sw::render {

class OffscreenContext {
 public:
  OffscreenContext() = default;
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;
  ~OffscreenContext();

  // Makes a current context with a `width` x `height` colour and depth framebuffer bound.
  // False with `error` set when the machine offers no such context.
  bool Create(int width, int height, std::string& error);
  // The framebuffer as RGBA8 rows from the top.
  std::vector<uint8_t> ReadPixels() const;
  // The GL_RENDERER string.
  std::string Renderer() const;
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }

 private:
  void* mDisplay = nullptr;
  void* mContext = nullptr;
  GLuint mFramebuffer = 0, mColor = 0, mDepth = 0;
  int mWidth = 0, mHeight = 0;
};

}  // namespace sw::render
