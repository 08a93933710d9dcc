/*
 * Compiles a vertex and a fragment shader, links them into one GL program and owns that program
 * until destruction. Build takes each stage through Compile, and whichever step fails first ends
 * it with text fetched by InfoLog. A current GL context is needed throughout, the destructor
 * included.
 */
#include "app/window/render/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace sw::render {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the closing null, so 0 or 1 means an empty log; the one zeroed byte then
  // still reads as an empty string.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  return std::string(log.data());
}

GLuint Compile(GLenum stage, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (mId) glDeleteProgram(mId);
}

bool GlProgram::Build(const char* name, const char* vertex, const char* fragment,
                      std::string& error) {
  std::string log;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
  if (!vs) {
    error = std::string(name) + " vertex shader: " + log;
    return false;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string(name) + " fragment shader: " + log;
    return false;
  }
  mId = glCreateProgram();
  glAttachShader(mId, vs);
  glAttachShader(mId, fs);
  glLinkProgram(mId);
  // Attached shaders are only flagged here and go away with the program, so no later cleanup is
  // needed.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(mId, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = std::string(name) + " program link: " + InfoLog(mId, true);
    glDeleteProgram(mId);
    mId = 0;
    return false;
  }
  return true;
}

void GlProgram::Set(GLint location, const glm::mat4& m) {
  // This writes to the program in use, so glUseProgram comes first.
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace sw::render
