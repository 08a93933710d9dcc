#pragma once
// Draws textured, tinted rectangles in window pixels with one GL ES 3.0 shader, batched until the
// texture changes. Leaves GL as the world renderer expects to find it: depth test off, blending
// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), program 0, vertex array 0.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/window/render/GlProgram.h"
#include "app/window/ui/ScreenFit.h"

namespace sw::ui {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

// Texture coordinates of a rectangle, 0..1.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class QuadBatch {
 public:
  QuadBatch() = default;
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;
  ~QuadBatch();

  // Compiles the shader; needs a current GL ES 3.0 context. False with a message on failure.
  bool Init(std::string* error);
  // Starts a frame on a `width` x `height` framebuffer.
  void Begin(int width, int height);
  // Queues one rectangle with texture `texture` (a GL texture name bound as given).
  void Quad(unsigned texture, const Rect& window, const UvRect& uv, const Color& color);
  // Queues an untextured rectangle shading from `top` to `bottom`.
  void Fill(const Rect& window, const Color& top, const Color& bottom);
  // Runs before each draw call (the atlas uploads glyphs added since the last one).
  void SetBeforeDraw(std::function<void()> hook) { mBeforeDraw = std::move(hook); }
  // Draws what is queued and restores the shared GL state.
  void End();

 private:
  struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
  };
  void Push(unsigned texture, const Rect& r, const UvRect& uv, const Color& top,
            const Color& bottom);
  void Flush();

  render::GlProgram mProgram, mSolidProgram;
  unsigned mVao = 0, mVbo = 0;
  int mScreenLocation = -1, mSolidScreenLocation = -1;
  bool mSolid = false;
  unsigned mTexture = 0;
  std::function<void()> mBeforeDraw;
  std::vector<Vertex> mVertices;
};

}  // namespace sw::ui
