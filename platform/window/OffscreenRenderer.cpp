/*
 * Pairs a hidden window, needed only for its GL context, with a framebuffer that receives the
 * drawing. A successful open must come before render, which uses the frame renderer without a null
 * check.
 */
#include "platform/window/OffscreenRenderer.h"

#include "platform/window/GlApi.h"

namespace wb {

// Deleting GL objects needs their own context current, and another window's may be; after a failed
// open there is nothing to delete.
OffscreenRenderer::~OffscreenRenderer() {
  window_.makeCurrent();
  target_.release();
  frame_.reset();  // its GL objects go while the context still exists
}

bool OffscreenRenderer::open(std::string& error, GlslDialect dialect) {
  GlWindow::Options o;
  // The window's size does not limit the picture, because render draws into target_ at the size
  // asked for.
  o.width = 64, o.height = 64, o.hidden = true, o.dialect = dialect;
  if (!window_.open(o, error)) return false;
  frame_ = std::make_unique<FrameRenderer>();
  if (!frame_->init(window_.dialect(), GlWindow::fontPath(), error)) {
    frame_.reset();
    return false;
  }
  return true;
}

std::vector<std::uint8_t> OffscreenRenderer::render(const Scene& scene, int width, int height,
                                                    const std::vector<std::string>& overlay,
                                                    const std::vector<Notices::Shown>& toasts) {
  window_.makeCurrent();
  target_.resize(width, height);
  frame_->render(scene, width, height, overlay, toasts);
  std::vector<std::uint8_t> pixels = FrameRenderer::readPixels(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

}  // namespace wb
