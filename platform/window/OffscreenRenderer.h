#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/FrameRenderer.h"
#include "platform/window/GlWindow.h"
#include "platform/window/RenderTarget.h"

namespace wb {

class Scene;

// Renders frames into an offscreen framebuffer of any size, behind a hidden window: for
// screenshots and for tests that check pixels. Pixels come back as RGBA, top row first.
class OffscreenRenderer {
 public:
  OffscreenRenderer() = default;
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool open(std::string& error, GlslDialect dialect = GlWindow::nativeDialect());
  std::vector<std::uint8_t> render(const Scene& scene, int width, int height,
                                   const std::vector<std::string>& overlay = {},
                                   const std::vector<Notices::Shown>& toasts = {});
  // The frame renderer behind it (null until opened), for its options.
  FrameRenderer* frame() { return frame_.get(); }

 private:
  GlWindow window_;
  std::unique_ptr<FrameRenderer> frame_;
  RenderTarget target_;
};

}  // namespace wb
