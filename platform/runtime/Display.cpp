#include "platform/runtime/Display.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace wb {

bool hasDisplay() {
#ifdef __EMSCRIPTEN__
  // The formatter would split the script's !== apart.
  // clang-format off
  return EM_ASM_INT({ return typeof document !== 'undefined'; }) != 0;
  // clang-format on
#else
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
#endif
}

}  // namespace wb
