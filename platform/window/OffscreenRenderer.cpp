#include "platform/window/OffscreenRenderer.h"

#include "platform/window/GlApi.h"

namespace wb {

OffscreenRenderer::~OffscreenRenderer() {
  window_.makeCurrent();
  release();
  frame_.reset();  // its GL objects go while the context still exists
}

bool OffscreenRenderer::open(std::string& error, GlslDialect dialect) {
  GlWindow::Options o;
  o.width = 64, o.height = 64, o.hidden = true, o.dialect = dialect;
  if (!window_.open(o, error)) return false;
  frame_ = std::make_unique<FrameRenderer>();
  if (!frame_->init(window_.dialect(), GlWindow::fontPath(), error)) {
    frame_.reset();
    return false;
  }
  return true;
}

void OffscreenRenderer::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
}

void OffscreenRenderer::resize(int width, int height) {
  if (fbo_ && width == width_ && height == height_) return;
  release();
  width_ = width, height_ = height;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

std::vector<std::uint8_t> OffscreenRenderer::render(const Scene& scene, int width, int height,
                                                    const std::vector<std::string>& overlay,
                                                    const std::vector<Notices::Shown>& toasts) {
  window_.makeCurrent();
  resize(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  frame_->render(scene, width, height, overlay, toasts);
  std::vector<std::uint8_t> pixels = FrameRenderer::readPixels(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

}  // namespace wb
