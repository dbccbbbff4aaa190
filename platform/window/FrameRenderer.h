#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/runtime/Notices.h"
#include "platform/window/RenderTarget.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/ScreenStretch.h"
#include "platform/window/SpriteBatch.h"

namespace wb {

class Scene;

// One frame of the window: the 3D scene, the UI on top, the notices as toasts at the top
// centre over everything, and when given, the debug overlay's lines in a narrow panel at the
// left edge, clear of a centred dialog such as the pause menu.
// Needs a current GL context; every GL object it makes lives as long as it does.
class FrameRenderer {
 public:
  FrameRenderer() = default;
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  bool init(GlslDialect dialect, const std::string& fontPath, std::string& error);
  void render(const Scene& scene, int width, int height,
              const std::vector<std::string>& overlay = {},
              const std::vector<Notices::Shown>& toasts = {});
  // The debug overlay's panel for a screen: its text size and how many lines fit in it.
  struct OverlayPanel {
    Rect rect;
    float pixelSize = 12;
    std::size_t rows = 0;
  };
  static OverlayPanel overlayPanel(Vec2 screen);
  // Whether a line of the overlay fits its panel's width on that screen.
  bool overlayLineFits(const std::string& line, Vec2 screen);
  // Draw calls of the last render.
  int drawCalls() const { return drawCalls_; }
  // The 3D scene is drawn at this share of the frame's width and height (clamped to
  // kMinRenderScale..1) and stretched to fill it; the UI and text stay at full resolution.
  static constexpr float kMinRenderScale = 0.25f;
  void setRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  // Shadows off skips the sun's depth map: cheaper frames on a weak phone.
  void setShadows(bool on) { scene_.setShadows(on); }
  bool softwareRasterizer() const { return scene_.softwareRasterizer(); }
  // Counting fragments waits for each frame to finish drawing: for measuring only.
  void setCountFragments(bool on) { countFragments_ = on; }
  // Fragments that passed the depth test in every pass of the last render (-1 while not
  // counted, or where the driver cannot count them).
  long long fragments() const { return fragments_; }
  // The bound framebuffer as RGBA rows, top row first.
  static std::vector<std::uint8_t> readPixels(int width, int height);

 private:
  void drawOverlay(const std::vector<std::string>& lines, Vec2 screen);
  void drawToasts(const std::vector<Notices::Shown>& toasts, Vec2 screen);
  // Draws the scene at the render scale into its own target and stretches it onto `target`.
  void drawScaledScene(const Scene& scene, int width, int height, GLuint target);
  SceneRenderer scene_;
  SpriteBatch batch_;
  ScreenStretch stretch_;
  int drawCalls_ = 0;
  float renderScale_ = 1;
  RenderTarget sceneTarget_;
  bool countFragments_ = false;
  GLuint fragmentQuery_ = 0;
  long long fragments_ = -1;
};

}  // namespace wb
