#pragma once

#include <map>
#include <string>

#include "platform/window/GlApi.h"
#include "platform/window/Mat4.h"
#include "platform/window/Shaders.h"

namespace wb {

// A linked GLSL program built from one of the renderer's shader sources in the dialect of the
// running context. Uniform locations are looked up once by name; setting a uniform the
// program does not use is a no-op, as in GL.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // `defines`: one of the source's variants, or "".
  bool build(const ShaderSource& source, GlslDialect dialect, std::string& error,
             const std::string& defines = "");
  void use() const { glUseProgram(program_); }
  GLint location(const std::string& name);
  // Ties the program's uniform block of that name, if it has one, to a buffer binding point.
  void bindBlock(const char* name, GLuint binding);

  void set(const std::string& name, const Mat4& m) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, m.data());
  }
  void set(const std::string& name, const float (&m3)[9]) {
    glUniformMatrix3fv(location(name), 1, GL_FALSE, m3);
  }
  void set(const std::string& name, float x) { glUniform1f(location(name), x); }
  void set(const std::string& name, int x) { glUniform1i(location(name), x); }
  void set(const std::string& name, float x, float y) { glUniform2f(location(name), x, y); }
  void set(const std::string& name, float x, float y, float z) {
    glUniform3f(location(name), x, y, z);
  }
  void set(const std::string& name, float x, float y, float z, float w) {
    glUniform4f(location(name), x, y, z, w);
  }

 private:
  GLuint program_ = 0;
  std::map<std::string, GLint> locations_;
};

}  // namespace wb
