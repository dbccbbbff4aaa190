#include "platform/window/WindowAppServices.h"

#include <SDL.h>

#include <cstdio>

namespace wb {

void WindowAppServices::openUrl(const std::string& url) {
  AppServices::openUrl(url);
  if (SDL_OpenURL(url.c_str()) != 0)
    std::fprintf(stderr, "cannot open \"%s\": %s\n", url.c_str(), SDL_GetError());
}

void WindowAppServices::setScreenSleep(ScreenSleep s) {
  AppServices::setScreenSleep(s);
  // Before the video subsystem is up the window loop applies the recorded choice itself.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (s == ScreenSleep::Never)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace wb
