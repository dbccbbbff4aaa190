/*
 * Compiles a vertex and a fragment shader, links them, and remembers uniform locations by name.
 * build() comes first, then use(), because the setters write to whichever program is current. A
 * failed build frees what it made and leaves the program's members untouched.
 */
#include "platform/window/GlProgram.h"

#include <algorithm>
#include <vector>

namespace wb {
namespace {

GLuint compile(GLenum stage, const std::string& text, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* src = text.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed byte keeps the log a valid string even when the driver reports a length of
    // 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(const ShaderSource& source, GlslDialect dialect, std::string& error,
                      const std::string& defines) {
  std::string why, name = std::string("shader \"") + source.name + "\"";
  if (!defines.empty()) {
    std::string shown = defines;
    // Puts the defines on one line for the message and drops the last character, the newline that
    // ends them.
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    name += " (" + shown.substr(0, shown.size() - 1) + ")";
  }
  GLuint vs = compile(GL_VERTEX_SHADER, withVersion(source.vertex, dialect, defines), why);
  // The fragment stage is skipped when the vertex stage fails, so `why` keeps the first error.
  GLuint fs =
      vs ? compile(GL_FRAGMENT_SHADER, withVersion(source.fragment, dialect, defines), why) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    error = name + " does not compile: " + why;
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked for deletion, and GL frees it along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = name + " does not link: " + log;
    glDeleteProgram(p);
    return false;
  }
  program_ = p;
  // Locations belong to one linked program, so those of an earlier build must not be reused.
  locations_.clear();
  return true;
}

GLint GlProgram::location(const std::string& name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, name.c_str());
  // A missing name is cached as -1 too, which GL ignores when it is set.
  locations_.emplace(name, loc);
  return loc;
}

void GlProgram::bindBlock(const char* name, GLuint binding) {
  GLuint index = glGetUniformBlockIndex(program_, name);
  if (index != GL_INVALID_INDEX) glUniformBlockBinding(program_, index, binding);
}

}  // namespace wb
