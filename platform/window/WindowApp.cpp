#include "platform/window/WindowApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "platform/runtime/Engine.h"
#include "platform/store/DataDir.h"
#include "platform/window/DebugOverlay.h"
#include "platform/window/FrameRenderer.h"
#include "platform/window/FrameStats.h"
#include "platform/window/GlWindow.h"
#include "platform/window/OffscreenRenderer.h"
#include "platform/window/PngWriter.h"
#include "platform/window/SdlAudioDevice.h"
#include "platform/window/WindowAppServices.h"
#include "platform/window/WindowInput.h"

namespace wb {
namespace {

constexpr double kMaxFrameSeconds = 0.1;  // a stall (window drag, breakpoint) is not a leap
constexpr double kMinFrameSeconds = 1.0 / 240;
constexpr double kScreenshotFrameSeconds = 1.0 / 60;
// Start-up frames (first glyphs, sprite textures, the scene's load) are not play.
constexpr int kFrameStatsWarmUp = 30;

std::string screenshotName() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", &local);
  return name;
}

void saveWindowScreenshot(Vec2 size, const std::string& dataDir) {
  namespace fs = std::filesystem;
  fs::path dir = dataDir.empty() ? fs::path(defaultDataDir()) : fs::path(dataDir);
  std::error_code ec;
  fs::create_directories(dir, ec);
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  std::string path = (dir / screenshotName()).string(), error;
  if (PngWriter::write(path, w, h, FrameRenderer::readPixels(w, h), error))
    std::printf("screenshot saved: %s\n", path.c_str());
  else
    std::fprintf(stderr, "screenshot failed: %s\n", error.c_str());
}

// Cursor and screen-saver state follow what the game asked for this frame.
struct SystemState {
  bool locked = false, visible = true, awake = false;
  void apply(Engine& engine) {
    const Input& in = engine.input();
    if (in.cursorLocked() != locked) {
      locked = in.cursorLocked();
      SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    }
    if (in.cursorVisible() != visible) {
      visible = in.cursorVisible();
      SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
    bool wantAwake = engine.app().screenSleep() == AppServices::ScreenSleep::Never;
    if (wantAwake != awake) {
      awake = wantAwake;
      if (awake)
        SDL_DisableScreenSaver();
      else
        SDL_EnableScreenSaver();
    }
  }
};

// A phone has no mouse: its touch controls show from the start. (The web build will ask the
// browser whether its pointer is coarse.)
bool touchFirstPlatform() {
  std::string_view platform = SDL_GetPlatform();
  return platform == "Android" || platform == "iOS";
}

// F4 and Page Down turn the overlay's page forward, Page Up and Shift+F4 back.
void pageOverlay(DebugOverlay& overlay, const SDL_Keysym& key) {
  bool shift = (key.mod & KMOD_SHIFT) != 0;
  if (key.scancode == SDL_SCANCODE_PAGEDOWN || (key.scancode == SDL_SCANCODE_F4 && !shift))
    overlay.nextPage();
  if (key.scancode == SDL_SCANCODE_PAGEUP || (key.scancode == SDL_SCANCODE_F4 && shift))
    overlay.previousPage();
}

}  // namespace

std::unique_ptr<AudioDevice> createWindowAudioDevice() {
  return std::make_unique<SdlAudioDevice>();
}

std::unique_ptr<AppServices> createWindowAppServices() {
  return std::make_unique<WindowAppServices>();
}

int runWindow(Engine& engine, const WindowOptions& options) {
  GlWindow window;
  GlWindow::Options wo;
  wo.width = options.width, wo.height = options.height, wo.fullscreen = options.fullscreen;
  std::string error;
  FrameRenderer renderer;
  if (!window.open(wo, error) || !renderer.init(window.dialect(), GlWindow::fontPath(), error)) {
    std::fprintf(stderr, "window: %s\n", error.c_str());
    return 1;
  }
  renderer.setRenderScale(options.renderScale);
  WindowInput input(engine);
  if (touchFirstPlatform()) engine.input().noteTouch();
  SystemState system;
  bool overlay = false, running = true;
  DebugOverlay overlayPages;
  double averageMs = 16.7;
  FrameStats stats;
  long long frames = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());

  while (running) {
    Vec2 drawable = window.drawableSize();
    engine.setScreenSize(drawable);
    Vec2 logical = window.windowSize();
    float pixelScale = logical.x > 0 ? drawable.x / logical.x : 1;
    bool screenshot = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        if (e.key.keysym.scancode == SDL_SCANCODE_F11) window.toggleFullscreen();
        if (e.key.keysym.scancode == SDL_SCANCODE_F12) screenshot = true;
        if (e.key.keysym.scancode == SDL_SCANCODE_F3) overlay = !overlay;
        pageOverlay(overlayPages, e.key.keysym);
      }
      if ((e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ||
          e.type == SDL_APP_WILLENTERBACKGROUND) {
        input.cancel();
        engine.notifyFocus(false);
      }
      if ((e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ||
          e.type == SDL_APP_DIDENTERFOREGROUND)
        engine.notifyFocus(true);
      input.handle(e, pixelScale);
    }

    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / frequency;
    if (dt < kMinFrameSeconds) {
      // No vsync (a virtual display): pace the loop instead of spinning.
      SDL_Delay(static_cast<Uint32>((kMinFrameSeconds - dt) * 1000) + 1);
      now = SDL_GetPerformanceCounter();
      dt = static_cast<double>(now - last) / frequency;
    }
    last = now;
    averageMs += (dt * 1000 - averageMs) * 0.05;
    if (options.frameStats && ++frames > kFrameStatsWarmUp) stats.add(dt * 1000);

    engine.frame(std::min(dt, kMaxFrameSeconds));
    input.afterFrame();
    system.apply(engine);
    if (engine.app().quitRequested()) running = false;

    std::vector<std::string> lines;
    if (overlay) {
      FrameRenderer::OverlayPanel panel = FrameRenderer::overlayPanel(drawable);
      lines = overlayPages.lines(
          engine.scene(), {averageMs, 1000.0 / averageMs, renderer.drawCalls()},
          [&](const std::string& line) { return renderer.overlayLineFits(line, drawable); },
          panel.rows);
    }
    renderer.render(engine.scene(), static_cast<int>(drawable.x), static_cast<int>(drawable.y),
                    lines, engine.notices().showing(engine.time().realTime));
    if (screenshot) saveWindowScreenshot(drawable, options.dataDir);
    window.swap();
  }
  if (options.frameStats) std::printf("%s\n", stats.summary().c_str());
  return 0;
}

bool saveScreenshot(Engine& engine, int width, int height, const std::string& path,
                    std::string& error, float renderScale) {
  if (width <= 0 || height <= 0) {
    error = "the screenshot size must be positive";
    return false;
  }
  OffscreenRenderer offscreen;
  if (!offscreen.open(error)) return false;
  offscreen.frame()->setRenderScale(renderScale);
  engine.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
  engine.frame(kScreenshotFrameSeconds);
  std::vector<std::uint8_t> pixels = offscreen.render(
      engine.scene(), width, height, {}, engine.notices().showing(engine.time().realTime));
  return PngWriter::write(path, width, height, pixels, error);
}

}  // namespace wb
