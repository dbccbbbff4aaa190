/*
 * Start schedules one delayed call, and that call replaces the title scene.
 */
#include "frontend/SplashController.h"

#include "foundation/SceneFlow.h"
#include "foundation/StoreKeys.h"
#include "platform/runtime/AppServices.h"
#include "platform/runtime/Engine.h"

namespace wb {

void SplashController::reflect(Reflection& r) {
  WB_OP(r, LoadSplash);
}

void SplashController::Start() {
  engine().app().setScreenSleep(AppServices::ScreenSleep::Never);
  // Called by name: keep the string equal to the operation listed in reflect.
  invoke("LoadSplash", kSplashSeconds);
}

void SplashController::LoadSplash() {
  loadNow(*this, sceneNames::kMainMenu);
}

}  // namespace wb
