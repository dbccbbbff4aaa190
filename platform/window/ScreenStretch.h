#pragma once

#include <string>

#include "platform/window/GlApi.h"
#include "platform/window/GlProgram.h"

namespace wb {

// Draws a colour texture over the whole of the bound framebuffer's viewport, linearly filtered:
// how the scene drawn at a reduced render scale reaches the screen. One textured triangle is
// far cheaper than glBlitFramebuffer on a software rasterizer, so a mild cut repays itself.
// Needs the GL context it was made in, current; its GL objects live as long as it does.
class ScreenStretch {
 public:
  ScreenStretch() = default;
  ~ScreenStretch();
  ScreenStretch(const ScreenStretch&) = delete;
  ScreenStretch& operator=(const ScreenStretch&) = delete;

  bool init(GlslDialect dialect, std::string& error);
  // Leaves depth testing, blending and culling off and texture unit 0 unbound.
  void draw(GLuint texture);

 private:
  GlProgram program_;
  GLuint vao_ = 0;
};

}  // namespace wb
