#include "bot/BotStep.h"

#include <cstdio>
#include <ostream>

#include "bot/Autoplay.h"
#include "foundation/StoreKeys.h"
#include "platform/runtime/Engine.h"

namespace wb {

BotContext::BotContext(Engine& engine, const AutoplayOptions& options, std::ostream& out)
    : engine_(engine), options_(options), out_(out), pointer_(engine) {
  roadToLevel = [this](int mode, int level) {
    engine_.store().setInt(keys::kMode, mode);
    engine_.store().setInt(keys::kLevel, level);
    engine_.loadScene(gameplaySceneForMode(mode));
  };
}

void BotContext::event(const std::string& line) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%8.2f s] ", engine_.time().time);
  out_ << stamp << line << '\n' << std::flush;
}

bool BotContext::tap(const std::string& path) {
  SceneObject* object = engine_.scene().findPath(path);
  std::string why = pointer_.tap(object, path);
  if (why.empty()) return true;
  event("cannot tap " + path + ": " + why);
  return false;
}

bool BotContext::isActive(const std::string& path) const {
  SceneObject* object = engine_.scene().findPath(path);
  return object && object->activeInHierarchy();
}

void BotContext::finish(int exitCode, const std::string& why) {
  if (finished_) return;
  finished_ = true;
  exitCode_ = exitCode;
  event(why);
}

}  // namespace wb
