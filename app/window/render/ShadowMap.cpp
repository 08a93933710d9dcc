/*
 * Makes a square depth-only render target and brackets the pass that fills it. Create must succeed
 * first; Begin then redirects drawing into the map, and End hands drawing back to the framebuffer
 * the caller names.
 */
#include "app/window/render/ShadowMap.h"

#include "app/window/render/GlTexture.h"

namespace sw::render {

ShadowMap::~ShadowMap() {
  if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
  if (mTexture) glDeleteTextures(1, &mTexture);
}

bool ShadowMap::Create(int size, std::string& error) {
  mSize = size;
  glGenTextures(1, &mTexture);
  glBindTexture(GL_TEXTURE_2D, mTexture);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
  SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
  // A lookup now compares a reference depth with the stored one and passes when it is less or
  // equal, so linear filtering can soften shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &mFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, mTexture, 0);
  // There is no colour attachment, so colour drawing and reading are both switched off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) error = "the shadow map framebuffer is incomplete";
  return complete;
}

void ShadowMap::Begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  glViewport(0, 0, mSize, mSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Pushes stored depths back, more on steep slopes, so lit surfaces do not shadow themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
}

void ShadowMap::End(GLuint previous) const {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

}  // namespace sw::render
