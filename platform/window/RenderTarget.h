#pragma once

#include "platform/window/GlApi.h"

namespace wb {

// An offscreen framebuffer with an RGBA colour texture (linear filtering, edges clamped, so it
// can be drawn stretched) and a depth buffer, remade when its size changes. Needs the GL context it
// was made in, current, when it is resized or released.
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget() { release(); }
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes the buffers that size unless they are already; leaves the framebuffer bound.
  void resize(int width, int height);
  void release();
  GLuint framebuffer() const { return fbo_; }
  GLuint colorTexture() const { return color_; }

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace wb
