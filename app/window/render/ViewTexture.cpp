/*
 * Keeps a square colour and depth target that is rebuilt only when the requested size changes.
 * Begin leaves it bound for drawing, and its contents survive until a rebuild, so the caller
 * clears it when needed.
 */
#include "app/window/render/ViewTexture.h"

#include "app/window/render/GlTexture.h"

namespace sw::render {

void ViewTexture::Release() {
  if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
  if (mColor) glDeleteTextures(1, &mColor);
  if (mDepth) glDeleteRenderbuffers(1, &mDepth);
  mFramebuffer = mColor = mDepth = 0;
  // Size 0 marks the target as absent, so the next Begin with a real size builds it again.
  mSize = 0;
}

bool ViewTexture::Begin(int size) {
  if (size != mSize) {
    // The caller's framebuffer and texture stay bound (the world's textures are bound once a
    // frame, before this view is drawn).
    GLint previous = 0, texture = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    // Storage from glTexStorage2D cannot be resized, so a new size needs new objects.
    Release();
    glGenTextures(1, &mColor);
    glBindTexture(GL_TEXTURE_2D, mColor);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size, size);
    SetSampling(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glGenRenderbuffers(1, &mDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // The caller's framebuffer is already bound again here, and releasing leaves the size at 0, so
    // a later call retries.
    if (!complete) {
      Release();
      return false;
    }
    // Recorded only once the framebuffer is known to be complete.
    mSize = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  glViewport(0, 0, mSize, mSize);
  return true;
}

}  // namespace sw::render
