#include "platform/window/GlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime/Display.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

namespace wb {
namespace {

// Keeps the GL driver's modules mapped until the process ends. The driver loads them itself
// and unloads them when the last context goes; what they allocated for the process's lifetime
// then shows up, at exit, as leaks from no known module (or crashes the leak checker), and no
// suppression can name them. Pinned, their leaks carry the module names tools/lsan.supp lists.
void pinGlDriver() {
#ifndef __EMSCRIPTEN__  // in the browser the page owns the GL implementation
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        for (const char* driver :
             {"_dri.so", "libgallium", "libGLX_mesa", "libEGL_mesa", "libLLVM", "libglapi"})
          if (name.find(driver) != std::string::npos)
            dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // The video subsystem stays up for the life of the process: quitting it unloads the GL
  // driver libraries, and windows opened later (tests, screenshots) would load them again.
}

GlslDialect GlWindow::nativeDialect() {
#ifdef WB_GLES
  return GlslDialect::Es300;
#else
  return GlslDialect::Core330;
#endif
}

bool GlWindow::open(const Options& o, std::string& error) {
  if (!hasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as fingers
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video did not start: ") + SDL_GetError();
    return false;
  }
  dialect_ = o.dialect;
  bool es = dialect_ == GlslDialect::Es300;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             o.width, o.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string(es ? "cannot create an OpenGL ES 3.0 context: "
                           : "cannot create an OpenGL 3.3 context: ") +
            SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  pinGlDriver();
  // Vsync when the driver offers it; the loop paces itself otherwise.
  SDL_GL_SetSwapInterval(1);
  return true;
}

Vec2 GlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 GlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void GlWindow::swap() {
  SDL_GL_SwapWindow(window_);
}

void GlWindow::makeCurrent() {
  if (window_ && context_) SDL_GL_MakeCurrent(window_, context_);
}

void GlWindow::toggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::string GlWindow::fontPath() {
  namespace fs = std::filesystem;
  const char* kFont = "DejaVuSans.ttf";
  if (char* base = SDL_GetBasePath()) {
    fs::path beside = fs::path(base) / "assets" / kFont;
    SDL_free(base);
    if (fs::exists(beside)) return beside.string();
  }
  fs::path built = fs::path(WB_ASSETS_DIR) / kFont;
  if (fs::exists(built)) return built.string();
  return std::string("/usr/share/fonts/truetype/dejavu/") + kFont;
}

}  // namespace wb
