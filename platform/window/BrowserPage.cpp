#include "platform/window/BrowserPage.h"

#include "platform/window/WindowInput.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace wb {

#ifdef __EMSCRIPTEN__

void BrowserPage::open() {
  // clang-format off
  EM_ASM({
    Module.wbBackPresses = 0;
    if (!window.history || !history.pushState) return;
    history.pushState({wavebreak: "back"}, "");
    window.addEventListener("popstate", function () {
      Module.wbBackPresses++;
      history.pushState({wavebreak: "back"}, "");
    });
  });
  // clang-format on
}

void BrowserPage::passBackPresses(WindowInput& input) {
  if (backHeld_) {
    input.key(Key::Escape, false);
    backHeld_ = false;
    return;
  }
  // clang-format off
  const int presses = EM_ASM_INT({
    var n = Module.wbBackPresses | 0;
    Module.wbBackPresses = 0;
    return n;
  });
  // clang-format on
  if (presses == 0) return;
  input.key(Key::Escape, true);
  backHeld_ = true;
}

bool BrowserPage::followPointerLock(bool wanted) {
  // A browser turns down a request made without the player's recent click, so it is made only
  // while that click counts, and not again while one may still be under way.
  constexpr int kFramesBetweenAsks = 30;
  EmscriptenPointerlockChangeEvent status{};
  const bool locked =
      emscripten_get_pointerlock_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isActive;
  if (wanted && !locked && ++framesSinceLockAsked_ >= kFramesBetweenAsks) {
    // clang-format off
    const bool asked = EM_ASM_INT({
      var canvas = Module.canvas;
      if (!canvas || !canvas.requestPointerLock || !navigator.userActivation ||
          !navigator.userActivation.isActive) return 0;
      var request = canvas.requestPointerLock();
      if (request && request.catch) request.catch(function () {});
      return 1;
    }) != 0;
    // clang-format on
    if (asked) framesSinceLockAsked_ = 0;
  }
  if (!wanted || locked) framesSinceLockAsked_ = kFramesBetweenAsks;
  const bool lost = wanted && hadLock_ && !locked;
  hadLock_ = wanted && locked;
  return lost;
}

#else

void BrowserPage::open() {}

void BrowserPage::passBackPresses(WindowInput& input) {
  (void)input;
}

bool BrowserPage::followPointerLock(bool wanted) {
  (void)wanted;
  return false;
}

#endif

}  // namespace wb
