#include "platform/window/FrameRenderer.h"

#include <algorithm>

#include "platform/window/UiRenderer.h"

namespace wb {

bool FrameRenderer::init(GlslDialect dialect, const std::string& fontPath, std::string& error) {
  return scene_.init(dialect, error) && batch_.init(dialect, fontPath, error);
}

void FrameRenderer::render(const Scene& scene, int width, int height,
                           const std::vector<std::string>& overlay,
                           const std::vector<Notices::Shown>& toasts) {
  Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.06f, 0.07f, 0.11f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene_.draw(scene, screen, batch_);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  batch_.begin(Mat4::pixels(screen.x, screen.y), false);
  UiRenderer::draw(scene, screen, batch_);
  if (!toasts.empty()) drawToasts(toasts, screen);
  if (!overlay.empty()) drawOverlay(overlay, screen);
  batch_.flush();
}

void FrameRenderer::drawToasts(const std::vector<Notices::Shown>& toasts, Vec2 screen) {
  // Large enough to read at a glance on a phone, narrow enough to leave the scene around it.
  const float px = std::clamp(screen.y / 34.0f, 14.0f, 34.0f);
  const float width = std::min(screen.x * 0.7f, px * 34);
  const float padding = px * 0.7f;
  const float textWidth = width - 2 * padding;
  float y = px * 0.8f;
  for (const Notices::Shown& toast : toasts) {
    const int lines = std::max(1, batch_.lineCount(toast.text, textWidth, px, false));
    const float height = batch_.lineHeight(px) * static_cast<float>(lines) + 2 * padding;
    const Rect box{(screen.x - width) * 0.5f, y, width, height};
    batch_.roundedRect(box, Color{0.03f, 0.04f, 0.08f, 0.9f * toast.opacity}, px * 0.6f);
    // An amber edge on the left marks it as the game talking, not part of the scene.
    batch_.roundedRect({box.x, box.y, px * 0.3f, height}, Color::rgb(255, 184, 64, toast.opacity),
                       px * 0.15f);
    batch_.text({box.x + padding, box.y, textWidth, height}, toast.text, px, false,
                Color::rgb(255, 244, 228, toast.opacity), TextAlign::Center);
    y += height + px * 0.4f;
  }
}

void FrameRenderer::drawOverlay(const std::vector<std::string>& lines, Vec2 screen) {
  // Sized for reading at a glance on a laptop screen and on a phone alike.
  float px = std::clamp(screen.y / 48.0f, 12.0f, 28.0f);
  float lineHeight = px * 1.3f;
  float width = std::min(screen.x - 16, px * 44);
  float height = lineHeight * static_cast<float>(lines.size()) + px;
  batch_.roundedRect({8, 8, width, height}, Color{0.02f, 0.03f, 0.06f, 0.78f}, px * 0.5f);
  float y = 8 + px * 0.5f;
  for (const std::string& line : lines) {
    // A line never wraps: the overlay is for reading values, not for layout.
    batch_.text({8 + px * 0.6f, y, 1e6f, lineHeight}, line, px, false, Color::rgb(220, 255, 220),
                TextAlign::Left);
    y += lineHeight;
  }
}

std::vector<std::uint8_t> FrameRenderer::readPixels(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL rows start at the bottom; images start at the top.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
  return rgba;
}

}  // namespace wb
