#include "bot/Autoplay.h"

#include <algorithm>
#include <iostream>

#include "bot/LevelBot.h"
#include "bot/MenuRoad.h"
#include "bot/VehicleDriver.h"
#include "foundation/StoreKeys.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/runtime/Engine.h"

namespace wb {
namespace {

// Generous: the longest level's countdown plus a long overtime, per level.
constexpr double kGameSecondsPerLevel = 600;
// Real seconds of headless play before a run is called stuck.
constexpr double kRealSecondsPerLevel = 900;

}  // namespace

Autoplay::Autoplay(Engine& engine, AutoplayOptions options, std::ostream& out)
    : engine_(engine),
      options_(options),
      context_(std::make_unique<BotContext>(engine, options_, out)) {
  options_.levels = std::max(1, options_.levels);
  gameSecondsLimit_ = kGameSecondsPerLevel * options_.levels;
  addStep(std::make_unique<LevelBot>(options_.humanBot ? BotProfile::loadHuman(engine.log())
                                                       : BotProfile::perfect()));
}

Autoplay::~Autoplay() = default;

void Autoplay::addStep(std::unique_ptr<BotStep> step) {
  steps_.push_back(std::move(step));
}

void Autoplay::begin() {
  const int mode = options_.mode >= 0 && options_.mode < 3 ? options_.mode : 0;
  int level = options_.level;
  if (level < 1) level = std::max(1, engine_.store().getInt(unlockKeyForMode(mode)));
  context_->event("autoplay: mode " + std::to_string(mode) + ", level " + std::to_string(level) +
                  ", " + std::to_string(options_.levels) + " level(s)");
  context_->roadToLevel(mode, level);
}

bool Autoplay::afterFrame() {
  BotContext& bot = *context_;
  if (bot.finished()) return false;
  const Scene* scene = &engine_.scene();
  // A load asked for in the previous frame replaced the scene at the start of this one; the
  // new scene may well sit at the old one's address.
  if (scene != lastScene_ || sceneChanging_) {
    lastScene_ = scene;
    current_ = nullptr;
    for (auto& step : steps_)
      if (step->handles(*scene)) {
        current_ = step.get();
        break;
      }
    if (!scene->name().empty()) bot.event("scene \"" + scene->name() + "\"");
    if (current_) current_->enter(bot);
  }
  if (!current_) {
    // The empty start scene and a pending load are moments between scenes, not dead ends.
    if (!scene->name().empty() && engine_.pendingSceneName().empty())
      bot.finish(4, "no way forward: the bot does not know the scene \"" + scene->name() + "\"");
  } else {
    current_->tick(bot);
  }
  sceneChanging_ = !engine_.pendingSceneName().empty();
  if (!bot.finished() && engine_.time().time > gameSecondsLimit_)
    bot.finish(3, "stuck: " + std::to_string(static_cast<int>(gameSecondsLimit_)) +
                      " s of game time without finishing");
  return !bot.finished();
}

void Autoplay::addRouteSteps() {
  // Without a mode or level asked for, the run takes the whole road from the splash.
  if (options_.vehicleRun)
    VehicleDriver::plugInto(*this);
  else if (options_.mode < 0 && options_.level < 0)
    MenuRoad::install(*this);
}

int runAutoplay(Engine& engine, const AutoplayOptions& options) {
  Autoplay autoplay(engine, options, std::cout);
  autoplay.addRouteSteps();
  HeadlessLoop loop(engine);
  autoplay.begin();
  const bool ended = loop.runUntil([&] { return !autoplay.afterFrame(); },
                                   kRealSecondsPerLevel * std::max(1, options.levels));
  if (!ended) autoplay.context().finish(3, "stuck: the run took too long");
  return autoplay.exitCode();
}

}  // namespace wb
