#pragma once
// The sun's depth map: a depth texture with comparison sampling and the framebuffer that
// renders into it.

#include <GLES3/gl3.h>

#include <string>

namespace sw::render {

class ShadowMap {
 public:
  ShadowMap() = default;
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;
  ~ShadowMap();

  bool Create(int size, std::string& error);
  // Binds and clears the map for the depth pass; End binds `previous` again.
  void Begin() const;
  void End(GLuint previous) const;
  GLuint Texture() const { return mTexture; }
  // Texels a side.
  int Size() const { return mSize; }

 private:
  GLuint mFramebuffer = 0, mTexture = 0;
  int mSize = 0;
};

}  // namespace sw::render
