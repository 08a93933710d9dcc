/*
 * Collects rectangles as triangles and draws them in one call for as long as the texture stays the
 * same. Quad and Fill both go through Push, which flushes when the texture changes, so painting
 * order holds across textures. Texture 0 means untextured and selects the solid program. Begin
 * binds the program, vertex array and buffer that Flush relies on, so queueing belongs between
 * Begin and End.
 */
#include "app/window/ui/QuadBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace sw::ui {
namespace {

// Maps window pixels to clip space with the origin at the top left: on a screen 800 wide x = 200
// becomes -0.5, and y = 0 becomes 1, the top edge.
const char* kVertexShader = R"(#version 300 es
uniform vec2 uScreen;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Untextured quads (fills, gradients, the dimming) skip the texture fetch: on a software
// rasteriser most of a menu's cost is per pixel.
const char* kSolidFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Clamping comes first because a tint above 1 would not fit in a byte.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// The names are zero unless Init got as far as creating them; otherwise the GL context must still
// be current here.
QuadBatch::~QuadBatch() {
  if (mVbo) glDeleteBuffers(1, &mVbo);
  if (mVao) glDeleteVertexArrays(1, &mVao);
}

bool QuadBatch::Init(std::string* error) {
  if (!mProgram.Build("UI", kVertexShader, kFragmentShader, *error) ||
      !mSolidProgram.Build("UI solid", kVertexShader, kSolidFragmentShader, *error))
    return false;
  mScreenLocation = mProgram.Uniform("uScreen");
  mSolidScreenLocation = mSolidProgram.Uniform("uScreen");
  // A sampler's unit is stored in the program, so setting it once is enough, but the program must
  // be in use at that moment.
  glUseProgram(mProgram.Id());
  glUniform1i(mProgram.Uniform("uTexture"), 0);
  glUseProgram(0);
  glGenVertexArrays(1, &mVao);
  glGenBuffers(1, &mVbo);
  glBindVertexArray(mVao);
  glBindBuffer(GL_ARRAY_BUFFER, mVbo);
  glEnableVertexAttribArray(0);
  // The vertex array remembers which buffer was bound at this call, so Flush can refill the buffer
  // without describing the layout again.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the bytes from 0..255 to 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void QuadBatch::Begin(int width, int height) {
  mVertices.clear();
  mTexture = 0;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the framebuffer's alpha builds up correctly: a
  // half-transparent quad over an opaque pixel leaves 1, where the colour factors would leave
  // 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const float w = static_cast<float>(std::max(width, 1)),
              h = static_cast<float>(std::max(height, 1));
  glUseProgram(mSolidProgram.Id());
  glUniform2f(mSolidScreenLocation, w, h);
  glUseProgram(mProgram.Id());
  glUniform2f(mScreenLocation, w, h);
  // Must match the program bound just above, since Flush switches programs only when this flag
  // changes.
  mSolid = false;
  glBindVertexArray(mVao);
  glBindBuffer(GL_ARRAY_BUFFER, mVbo);
}

void QuadBatch::Quad(unsigned texture, const Rect& r, const UvRect& uv, const Color& c) {
  Push(texture, r, uv, c, c);
}

void QuadBatch::Fill(const Rect& r, const Color& top, const Color& bottom) {
  Push(0, r, UvRect{}, top, bottom);
}

void QuadBatch::Push(unsigned texture, const Rect& r, const UvRect& uv, const Color& top,
                     const Color& bottom) {
  // A gradient with one transparent end is still drawn. Leaving before the texture check means an
  // invisible quad does not split the batch.
  if ((top.a <= 0.0f && bottom.a <= 0.0f) || r.width <= 0 || r.height <= 0) return;
  if (texture != mTexture) {
    // The queued vertices belong to the old texture, so they must be drawn before `mTexture`
    // changes.
    Flush();
    mTexture = texture;
  }
  const uint8_t tr = Byte(top.r), tg = Byte(top.g), tb = Byte(top.b), ta = Byte(top.a);
  const uint8_t br = Byte(bottom.r), bg = Byte(bottom.g), bb = Byte(bottom.b), ba = Byte(bottom.a);
  const Vertex a{r.x, r.y, uv.u0, uv.v0, tr, tg, tb, ta};
  const Vertex b{r.x + r.width, r.y, uv.u1, uv.v0, tr, tg, tb, ta};
  const Vertex d{r.x, r.y + r.height, uv.u0, uv.v1, br, bg, bb, ba};
  const Vertex e{r.x + r.width, r.y + r.height, uv.u1, uv.v1, br, bg, bb, ba};
  mVertices.insert(mVertices.end(), {a, b, d, d, b, e});
}

void QuadBatch::Flush() {
  if (mVertices.empty()) return;
  // Runs before the texture is bound below, so a binding the hook changes during its upload does
  // not affect this draw.
  if (mBeforeDraw) mBeforeDraw();
  const bool solid = mTexture == 0;
  if (solid != mSolid) {
    glUseProgram(solid ? mSolidProgram.Id() : mProgram.Id());
    mSolid = solid;
  }
  if (!solid) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mTexture);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(Vertex)),
               mVertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mVertices.size()));
  mVertices.clear();
}

void QuadBatch::End() {
  Flush();
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  // Sets colour and alpha factors together, which also undoes the separate alpha factors from
  // Begin.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace sw::ui
