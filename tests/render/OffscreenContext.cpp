/*
 * Gives the caller a current GL ES 3.0 context with no window and a framebuffer object to draw
 * into. Create builds the display, the context and the framebuffer in that order, and leaves the
 * framebuffer bound, which ReadPixels relies on. A non-null mContext marks that there is something
 * to release. Every GL call here acts on the context current on the calling thread, so reading and
 * destruction belong on the thread that ran Create.
 */
#include "OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace sw::render {

OffscreenContext::~OffscreenContext() {
  // Null before Create and after a Create that failed to get a context, which has already cleaned
  // up. The GL objects go first because deleting them needs the context still current.
  if (!mContext) return;
  glDeleteFramebuffers(1, &mFramebuffer);
  glDeleteRenderbuffers(1, &mColor);
  glDeleteRenderbuffers(1, &mDepth);
  eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(mDisplay, mContext);
  eglTerminate(mDisplay);
}

bool OffscreenContext::Create(int width, int height, std::string& error) {
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    error = "EGL has no platform displays";
    return false;
  }
  EGLDisplay display =
      getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    error = "no surfaceless EGL display";
    return false;
  }
  mDisplay = display;
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  eglChooseConfig(display, configAttributes, &config, 1, &count);
  // eglCreateContext makes a context for the API bound at that moment, so this comes first.
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                      EGL_NONE};
  EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR,
                                        EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT ||
      !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    // Undone by hand, since the destructor does nothing while mContext is null.
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglTerminate(display);
    mDisplay = nullptr;
    error = "no GL ES 3.0 context";
    return false;
  }
  mContext = context;
  mWidth = width;
  mHeight = height;
  glGenRenderbuffers(1, &mColor);
  glBindRenderbuffer(GL_RENDERBUFFER, mColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &mDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &mFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
  // On failure here the context stays current and the destructor releases everything.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the offscreen framebuffer is incomplete";
    return false;
  }
  return true;
}

std::vector<uint8_t> OffscreenContext::ReadPixels() const {
  const size_t row = static_cast<size_t>(mWidth) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(mHeight)), topDown(bottomUp.size());
  // Keeps rows unpadded: at an alignment of 8, a 3-pixel row of 12 bytes would take 16 and overrun
  // the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL returns the bottom row first. With a height of 360, row 0 of the result comes from row 359.
  for (int y = 0; y < mHeight; ++y)
    std::memcpy(&topDown[static_cast<size_t>(y) * row],
                &bottomUp[static_cast<size_t>(mHeight - 1 - y) * row], row);
  return topDown;
}

std::string OffscreenContext::Renderer() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

}  // namespace sw::render
