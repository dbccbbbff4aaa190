#include "platform/window/WindowApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/runtime/Engine.h"
#include "platform/store/DataDir.h"
#include "platform/window/BrowserPage.h"
#include "platform/window/DebugOverlay.h"
#include "platform/window/FrameRenderer.h"
#include "platform/window/FrameStats.h"
#include "platform/window/GlWindow.h"
#include "platform/window/OffscreenRenderer.h"
#include "platform/window/PngWriter.h"
#include "platform/window/RenderScalePolicy.h"
#include "platform/window/SdlAudioDevice.h"
#include "platform/window/WindowAppServices.h"
#include "platform/window/WindowInput.h"
#ifdef __EMSCRIPTEN__
#include "platform/window/PageConsole.h"
#endif

namespace wb {
namespace {

constexpr double kMaxFrameSeconds = 0.1;  // a stall (window drag, breakpoint) is not a leap
#ifndef __EMSCRIPTEN__                    // the browser paces its animation frames itself
// Without a cap (frame statistics) the loop still never spins faster than this.
constexpr double kMinFrameSeconds = 1.0 / 240;
#endif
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
    // Asked again until it holds: in a browser it fails while the mouse has not entered the
    // canvas, and SDL only takes the mouse back on a click once it has held.
    if (in.cursorLocked() != locked || (locked && !SDL_GetRelativeMouseMode())) {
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

// A phone has no mouse: its touch controls show from the start. In a browser, a page whose main
// pointer is coarse (a finger) is on a phone or tablet.
bool touchFirstPlatform() {
#ifdef __EMSCRIPTEN__
  // clang-format off
  return EM_ASM_INT({ return window.matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0;
  // clang-format on
#else
  std::string_view platform = SDL_GetPlatform();
  return platform == "Android" || platform == "iOS";
#endif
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

namespace {

// The window's frame loop: frame() runs one frame and says whether to go on, finish() ends the
// run. The desktop calls frame() in a loop; the browser calls it once per animation frame.
class WindowLoop {
 public:
  WindowLoop(Engine& engine, const WindowOptions& options) : engine_(engine), options_(options) {}

  bool open(std::string& error) {
    GlWindow::Options wo;
    wo.width = options_.width, wo.height = options_.height, wo.fullscreen = options_.fullscreen;
    if (!window_.open(wo, error) || !renderer_.init(window_.dialect(), GlWindow::fontPath(), error))
      return false;
    followGraphics();
    if (touchFirstPlatform()) engine_.input().noteTouch();
    page_.open();
    if (std::string why; !input_.openControllers(why))
      std::fprintf(stderr, "window: no game controllers (%s)\n", why.c_str());
    last_ = opened_ = SDL_GetPerformanceCounter();
    return true;
  }

  bool frame() {
    Vec2 drawable = window_.drawableSize();
    engine_.setScreenSize(drawable);
    Vec2 logical = window_.windowSize();
    float pixelScale = logical.x > 0 ? drawable.x / logical.x : 1;
    bool screenshot = false, running = true;
    page_.passBackPresses(input_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        if (e.key.keysym.scancode == SDL_SCANCODE_F11) window_.toggleFullscreen();
        if (e.key.keysym.scancode == SDL_SCANCODE_F12) screenshot = true;
        if (e.key.keysym.scancode == SDL_SCANCODE_F3) overlay_ = !overlay_;
        pageOverlay(overlayPages_, e.key.keysym);
      }
      // A hidden window (a browser tab in the background) is as gone as one without focus.
      const int windowEvent =
          e.type == SDL_WINDOWEVENT ? static_cast<int>(e.window.event) : SDL_WINDOWEVENT_NONE;
      if (windowEvent == SDL_WINDOWEVENT_FOCUS_LOST || windowEvent == SDL_WINDOWEVENT_HIDDEN ||
          e.type == SDL_APP_WILLENTERBACKGROUND)
        loseFocus();
      if (windowEvent == SDL_WINDOWEVENT_FOCUS_GAINED || windowEvent == SDL_WINDOWEVENT_SHOWN ||
          e.type == SDL_APP_DIDENTERFOREGROUND)
        engine_.notifyFocus(true);
      input_.handle(e, pixelScale);
    }

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last_) / frequency;
#ifndef __EMSCRIPTEN__
    // The player's frame cap, also where there is no vsync (a virtual display) to pace the loop.
    // Frame statistics measure the frame's own work, so they run uncapped.
    const double minFrame = options_.frameStats
                                ? kMinFrameSeconds
                                : 1.0 / std::max(1, engine_.app().graphics().frameCap);
    if (dt < minFrame) {
      SDL_Delay(static_cast<Uint32>((minFrame - dt) * 1000));
      do {
        now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - last_) / frequency;
      } while (dt < minFrame);
    }
#endif
    last_ = now;
    averageMs_ += (dt * 1000 - averageMs_) * 0.05;
    if (options_.frameStats && ++frames_ > kFrameStatsWarmUp) stats_.add(dt * 1000);

    engine_.frame(std::min(dt, kMaxFrameSeconds));
    input_.afterFrame();
    system_.apply(engine_);
    followGraphics();
    if (page_.followPointerLock(engine_.input().cursorLocked())) loseFocus();
    if (engine_.app().quitRequested()) running = false;

    std::vector<std::string> lines;
    if (overlay_) {
      FrameRenderer::OverlayPanel panel = FrameRenderer::overlayPanel(drawable);
      lines = overlayPages_.lines(
          engine_.scene(), {averageMs_, 1000.0 / averageMs_, renderer_.drawCalls()},
          [&](const std::string& line) { return renderer_.overlayLineFits(line, drawable); },
          panel.rows);
    }
    renderer_.render(engine_.scene(), static_cast<int>(drawable.x), static_cast<int>(drawable.y),
                     lines, engine_.notices().showing(engine_.time().realTime));
    if (screenshot) saveWindowScreenshot(drawable, options_.dataDir);
    window_.swap();
    if (options_.frameStats) noteSceneDrawn();
    return running;
  }

  void finish() const {
    if (options_.frameStats) std::printf("%s\n", stats_.summary().c_str());
  }

 private:
  // When a scene first shows: what a start-up measurement waits for (the splash, the menu).
  void noteSceneDrawn() {
    if (engine_.scene().name() == drawnScene_) return;
    drawnScene_ = engine_.scene().name();
    const double ms = static_cast<double>(SDL_GetPerformanceCounter() - opened_) * 1000 /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    std::printf("frame-stats: scene \"%s\" first drawn %.0f ms after the window opened\n",
                drawnScene_.c_str(), ms);
    std::fflush(stdout);
  }

  void followGraphics() {
    const AppServices::Graphics& chosen = engine_.app().graphics();
    const Vec2 drawable = window_.drawableSize();
    renderer_.setRenderScale(RenderScalePolicy::choose(
        options_.renderScale, chosen,
        RenderScalePolicy::deviceDefault(renderer_.softwareRasterizer(), cores_, drawable)));
    renderer_.setShadows(chosen.shadows);
  }

  void loseFocus() {
    input_.cancel();
    engine_.notifyFocus(false);
  }

  Engine& engine_;
  WindowOptions options_;
  GlWindow window_;
  FrameRenderer renderer_;
  WindowInput input_{engine_};
  BrowserPage page_;
  const int cores_ = RenderScalePolicy::usableCores();
  SystemState system_;
  bool overlay_ = false;
  DebugOverlay overlayPages_;
  double averageMs_ = 16.7;
  FrameStats stats_;
  long long frames_ = 0;
  Uint64 last_ = 0;
  Uint64 opened_ = 0;
  std::string drawnScene_;
};

}  // namespace

int runWindow(Engine& engine, const WindowOptions& options) {
  auto loop = std::make_unique<WindowLoop>(engine, options);
  std::string error;
  if (!loop->open(error)) {
    std::fprintf(stderr, "window: %s\n", error.c_str());
    return 1;
  }
#ifdef __EMSCRIPTEN__
  PageConsole::open(engine);
  // The browser calls each frame from here on. Simulating an endless loop leaves main without
  // unwinding it, so the engine stays alive; the loop is kept for the page's lifetime.
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* loop = static_cast<WindowLoop*>(arg);
        if (loop->frame()) return;
        loop->finish();
        emscripten_cancel_main_loop();
      },
      loop.release(), 0, true);
#else
  while (loop->frame()) {
  }
  loop->finish();
#endif
  return 0;
}

bool saveScreenshot(Engine& engine, int width, int height, const std::string& path,
                    std::string& error, std::optional<float> renderScale) {
  if (width <= 0 || height <= 0) {
    error = "the screenshot size must be positive";
    return false;
  }
  OffscreenRenderer offscreen;
  if (!offscreen.open(error)) return false;
  engine.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
  engine.frame(kScreenshotFrameSeconds);
  const AppServices::Graphics& chosen = engine.app().graphics();
  // A picture of the look: AUTO draws it whole, whatever the device's frames could afford.
  offscreen.frame()->setRenderScale(RenderScalePolicy::choose(renderScale, chosen, 1));
  offscreen.frame()->setShadows(chosen.shadows);
  std::vector<std::uint8_t> pixels = offscreen.render(
      engine.scene(), width, height, {}, engine.notices().showing(engine.time().realTime));
  return PngWriter::write(path, width, height, pixels, error);
}

}  // namespace wb
