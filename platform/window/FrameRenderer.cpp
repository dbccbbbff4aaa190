/*
 * Draws a frame in layers: the scene, straight to the bound framebuffer or through a smaller
 * target, then the UI, toasts and overlay on top. The 2D layers share one sprite batch, so they
 * appear in the order they are added. init() has to succeed before render(). The overlay's panel
 * is worked out from the screen size alone, so the code that cuts lines and the code that draws
 * them agree.
 */
#include "platform/window/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/window/UiRenderer.h"

namespace wb {

bool FrameRenderer::init(GlslDialect dialect, const std::string& fontPath, std::string& error) {
  // The chain stops at the first part that fails, so `error` is left with that part's message.
  return scene_.init(dialect, error) && batch_.init(dialect, fontPath, error) &&
         stretch_.init(dialect, error);
}

FrameRenderer::~FrameRenderer() {
  // Deleting the query needs the GL context, so this object has to go before the context does.
  if (fragmentQuery_) glDeleteQueries(1, &fragmentQuery_);
}

void FrameRenderer::setRenderScale(float scale) {
  // NaN would pass straight through clamp, so anything not finite falls back to full scale. A
  // scale of 0.1 becomes 0.25.
  renderScale_ = std::isfinite(scale) ? std::clamp(scale, kMinRenderScale, 1.0f) : 1.0f;
}

void FrameRenderer::drawScaledScene(const Scene& scene, int width, int height, GLuint target) {
  // At least one pixel each way, so a tiny window never asks for an empty target.
  const int w =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * renderScale_)));
  const int h =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * renderScale_)));
  sceneTarget_.resize(w, h);
  glViewport(0, 0, w, h);
  scene_.draw(scene, {static_cast<float>(w), static_cast<float>(h)}, batch_);
  // Back to the caller's framebuffer and the full viewport, both for the stretch and for the UI
  // that render() draws next.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  stretch_.draw(sceneTarget_.colorTexture());
}

void FrameRenderer::render(const Scene& scene, int width, int height,
                           const std::vector<std::string>& overlay,
                           const std::vector<Notices::Shown>& toasts) {
#ifdef GL_SAMPLES_PASSED
  if (countFragments_) {
    // The query is made on first use and then reused; it stays open until the overlay is drawn, so
    // it covers every layer.
    if (!fragmentQuery_) glGenQueries(1, &fragmentQuery_);
    glBeginQuery(GL_SAMPLES_PASSED, fragmentQuery_);
  }
#endif
  Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
  glViewport(0, 0, width, height);
  // Scissor and depth mask also limit clears in GL, so a state left over from earlier drawing
  // could leave old pixels or depth behind.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  batch_.resetDrawCalls();
  if (renderScale_ < 1) {
    GLint target = 0;
    // The target is asked for rather than taken to be 0, since the caller may have bound a
    // framebuffer of its own.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    drawScaledScene(scene, width, height, static_cast<GLuint>(target));
  } else {
    scene_.draw(scene, screen, batch_);
  }

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque frame stays opaque: half-transparent over 1 gives
  // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  batch_.begin(Mat4::pixels(screen.x, screen.y), false);
  UiRenderer::draw(scene, screen, batch_);
  if (!toasts.empty()) drawToasts(toasts, screen);
  batch_.flush();
  // Read after the flush, so queued UI and toasts are counted, and before the overlay, so its own
  // drawing stays out of the number.
  drawCalls_ = scene_.drawCalls() + batch_.drawCalls();
  if (!overlay.empty()) drawOverlay(overlay, screen);
  // Stays -1 unless a count follows, so an old number does not linger once counting is off.
  fragments_ = -1;
#ifdef GL_SAMPLES_PASSED
  if (countFragments_) {
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 samples = 0;
    glGetQueryObjectui64v(fragmentQuery_, GL_QUERY_RESULT, &samples);
    fragments_ = static_cast<long long>(samples);
  }
#endif
}

namespace {

constexpr float kOverlayMargin = 8;
constexpr float kOverlayWidth = 0.21f;    // of the screen: left of a centred 900-unit dialog
constexpr float kGlyphWidth = 0.55f;      // an average advance, in pixel sizes
constexpr std::size_t kOverlayRows = 30;  // compact even where more would fit
constexpr float kLineSpacing = 1.3f;

float overlayPadding(float pixelSize) {
  return pixelSize * 0.6f;
}

}  // namespace

FrameRenderer::OverlayPanel FrameRenderer::overlayPanel(Vec2 screen) {
  OverlayPanel p;
  // For 1920 by 1080 the width is 403 and the text 22.5 pixels, as the height sets the tighter
  // limit. The 1.2 is the padding of both sides in pixel sizes. About 35 rows would fit, so the
  // cap of 30 applies.
  float width = std::max(screen.x * kOverlayWidth, 160.0f);
  // Read at a glance on a laptop and on a phone alike, yet about 26 characters to a line.
  p.pixelSize =
      std::clamp(std::min(screen.y / 48.0f, width / (26 * kGlyphWidth + 1.2f)), 10.0f, 28.0f);
  // Besides the margins, one text size is kept back for the gaps above and below the lines,
  // matching the panel height in drawOverlay().
  float free = screen.y - 2 * kOverlayMargin - p.pixelSize;
  p.rows = std::min(kOverlayRows,
                    static_cast<std::size_t>(std::max(0.0f, free / (p.pixelSize * kLineSpacing))));
  p.rect = {kOverlayMargin, kOverlayMargin, width, 0};
  return p;
}

void FrameRenderer::drawToasts(const std::vector<Notices::Shown>& toasts, Vec2 screen) {
  // Large enough to read at a glance on a phone, narrow enough to leave the scene around it.
  const float px = std::clamp(screen.y / 34.0f, 14.0f, 34.0f);
  // At 1080 high the text is about 32 pixels and the box 1080 wide; on a narrow screen the 70 %
  // share takes over.
  const float width = std::min(screen.x * 0.7f, px * 34);
  const float padding = px * 0.7f;
  const float textWidth = width - 2 * padding;
  float y = px * 0.8f;
  for (const Notices::Shown& toast : toasts) {
    // Counted at the same width and size the text is drawn with, so the box is as tall as its
    // wrapped lines. An empty text still gets one line.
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

bool FrameRenderer::overlayLineFits(const std::string& line, Vec2 screen) {
  OverlayPanel p = overlayPanel(screen);
  // Uses the same text size and padding as drawOverlay(), so a line that passes here ends inside
  // the panel.
  return batch_.textWidth(line, p.pixelSize, false) <= p.rect.w - 2 * overlayPadding(p.pixelSize);
}

void FrameRenderer::drawOverlay(const std::vector<std::string>& lines, Vec2 screen) {
  OverlayPanel p = overlayPanel(screen);
  float lineHeight = p.pixelSize * kLineSpacing;
  float pad = overlayPadding(p.pixelSize);
  Rect panel = p.rect;
  panel.h = lineHeight * static_cast<float>(lines.size()) + p.pixelSize;
  batch_.roundedRect(panel, Color{0.02f, 0.03f, 0.06f, 0.82f}, p.pixelSize * 0.5f);
  float y = panel.y + p.pixelSize * 0.5f;
  for (const std::string& line : lines) {
    // The lines are cut to the panel (overlayLineFits), so they need no wrapping; the text
    // drops leading spaces, so an indent moves the line instead.
    std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
    // For a line that is empty or all spaces the search finds nothing, and the min turns that into
    // the line's length, so both substr calls stay in range.
    float x = panel.x + pad + batch_.textWidth(line.substr(0, indent), p.pixelSize, false);
    batch_.text({x, y, 1e6f, lineHeight}, line.substr(indent), p.pixelSize, false,
                Color::rgb(220, 255, 220), TextAlign::Left);
    y += lineHeight;
  }
  // render() has already flushed the batch, so the overlay needs a flush of its own.
  batch_.flush();
}

std::vector<std::uint8_t> FrameRenderer::readPixels(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL rows start at the bottom; images start at the top.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // Swaps rows from both ends inward. With 5 rows, 0 trades with 4 and 1 with 3, and the middle
  // row stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
  return rgba;
}

}  // namespace wb
