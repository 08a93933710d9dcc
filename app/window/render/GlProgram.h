#pragma once
// A linked GL ES program and its uniform locations, looked up once.

#include <GLES3/gl3.h>

#include <glm/mat4x4.hpp>
#include <string>

namespace sw::render {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // Compiles and links; on failure `error` holds the stage and the driver's log.
  bool Build(const char* name, const char* vertex, const char* fragment, std::string& error);
  GLuint Id() const { return mId; }
  // The location of a uniform; -1 (ignored by GL) for one the driver optimised away.
  GLint Uniform(const char* name) const { return glGetUniformLocation(mId, name); }

  static void Set(GLint location, const glm::mat4& m);

 private:
  GLuint mId = 0;
};

}  // namespace sw::render
