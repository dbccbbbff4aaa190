#pragma once

#include <string>

#include "platform/runtime/Math.h"
#include "platform/window/Shaders.h"

struct SDL_Window;

namespace wb {

// An SDL window with its OpenGL context: 3.3 core on the desktop, ES 3.0 on the phone build
// (or when asked for).
// With no display (DISPLAY and WAYLAND_DISPLAY unset) it asks SDL for its offscreen driver,
// which renders through Mesa's EGL, so hidden windows work on machines without a GPU.
class GlWindow {
 public:
  struct Options {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;
    std::string title = "Wavebreak";
    // The phone build's dialect by default; tests also open ES contexts on the desktop.
    GlslDialect dialect = nativeDialect();
  };

  GlWindow() = default;
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  bool open(const Options& options, std::string& error);
  Vec2 drawableSize() const;
  Vec2 windowSize() const;
  void swap();
  // Makes this window's context the current one (several may exist, as in tests).
  void makeCurrent();
  void toggleFullscreen();
  GlslDialect dialect() const { return dialect_; }
  static GlslDialect nativeDialect();
  // The shipped font: next to the executable, in the build's assets, or the system's copy.
  static std::string fontPath();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlslDialect dialect_ = nativeDialect();
};

}  // namespace wb
