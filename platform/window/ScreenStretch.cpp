#include "platform/window/ScreenStretch.h"

namespace wb {

ScreenStretch::~ScreenStretch() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ScreenStretch::init(GlslDialect dialect, std::string& error) {
  if (!program_.build(*shaderSource("stretch"), dialect, error)) return false;
  program_.use();
  program_.set("uScene", 0);
  glGenVertexArrays(1, &vao_);
  return true;
}

void ScreenStretch::draw(GLuint texture) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Every pixel is written, so the target's old colour and depth need no clear.
  glDepthMask(GL_FALSE);
  program_.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDepthMask(GL_TRUE);
}

}  // namespace wb
