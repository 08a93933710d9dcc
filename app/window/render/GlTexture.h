#pragma once
// Sampling of the 2D texture bound to the active unit: the same four parameters every texture
// of the window sets once when it is made.

#include <GLES3/gl3.h>

namespace sw::render {

inline void SetSampling(GLenum minFilter, GLenum magFilter, GLenum wrap) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
}

}  // namespace sw::render
