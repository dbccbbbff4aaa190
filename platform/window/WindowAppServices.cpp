#include "platform/window/WindowAppServices.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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

void WindowAppServices::vibrate(const RumblePulse& pulse) {
  auto motor = [](float strength) {
    return static_cast<std::uint16_t>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  };
  const auto ms = static_cast<std::uint32_t>(std::max(0, pulse.ms));
  // Only gamepads someone opened answer; a closed one is left alone.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_GameController* pad =
              SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
        SDL_GameControllerRumble(pad, motor(pulse.low), motor(pulse.high), ms);
#ifdef __EMSCRIPTEN__
  // A phone's browser vibrates with one motor and no strength: a weak pulse is a shorter one.
  const int buzz = static_cast<int>(static_cast<float>(ms) * std::max(pulse.low, pulse.high));
  // The formatter would split the script's !== apart.
  // clang-format off
  EM_ASM({ if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate($0); }, buzz);
  // clang-format on
#endif
}

}  // namespace wb
