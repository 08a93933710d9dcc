/*
 * Redirects drawing into an offscreen target between Begin and End, then stretches the colour back
 * over the framebuffer that was bound before. The target is kept until the size changes. Begin
 * sets no viewport, so the caller sets one from the returned size.
 */
#include "app/window/render/ScaledView.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sw::render {

ScaledView::~ScaledView() { Release(); }

void ScaledView::Release() {
  if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
  if (mColor) glDeleteRenderbuffers(1, &mColor);
  if (mDepth) glDeleteRenderbuffers(1, &mDepth);
  // Zero never equals a requested size, which is at least 1, so the next Begin builds anew.
  mFramebuffer = mColor = mDepth = 0;
  mW = mH = 0;
}

bool ScaledView::Begin(int widthPx, int heightPx, float scale, int& viewW, int& viewH) {
  assert(scale > 0.0f && scale <= 1.0f);
  // At scale 0.5 a width of 1281 gives 640.5, rounded to 641.
  viewW = std::max(1, static_cast<int>(std::lround(widthPx * scale)));
  viewH = std::max(1, static_cast<int>(std::lround(heightPx * scale)));
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &mCaller);
  if (viewW != mW || viewH != mH) {
    Release();
    glGenRenderbuffers(1, &mColor);
    glBindRenderbuffer(GL_RENDERBUFFER, mColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, viewW, viewH);
    glGenRenderbuffers(1, &mDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, viewW, viewH);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(mCaller));
    if (!complete) {
      Release();
      return false;
    }
    // Recorded only once complete, so a failed size is tried again next time.
    mW = viewW;
    mH = viewH;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  return true;
}

void ScaledView::End(int widthPx, int heightPx) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(mCaller));
  // A scissor left on by the drawing would clip the blit; it stays off afterwards.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, mW, mH, 0, 0, widthPx, heightPx, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(mCaller));
  glViewport(0, 0, widthPx, heightPx);
}

}  // namespace sw::render
