/*
 * Walks the vehicle part of the game by scene name: enter resets what belongs to one scene visit,
 * and tick then hands each frame to the handler for that scene, which makes at most one tap. The
 * wanted level, the run count and the leaving flag outlive scene changes and steer what the
 * handlers tap. Once results has counted enough runs it sets the flag, the same panels are then
 * walked backwards, and enter ends the bot on reaching the main menu.
 */
#include "bot/VehicleDriver.h"

#include <algorithm>
#include <cmath>

#include "bot/Autoplay.h"
#include "foundation/StoreKeys.h"
#include "platform/runtime/Engine.h"
#include "platform/vehicle/RaycastVehicle.h"
#include "shop/VehicleSelection.h"
#include "vehiclerun/GamePlayScript.h"

namespace wb {
namespace {

// In frames; it also delays the first tap after a scene is entered.
constexpr int kTapCooldown = 12;
constexpr double kStuckSeconds = 3;
// Counted in a row, since a completed level sets the count back to zero.
constexpr int kMaxTimeUps = 3;
constexpr int kMaxResets = 5;
const std::string kGarageButton = "Canvas/MainMenuPanel/Buttons/Garage";
const std::string kGaragePanel = "Canvas/GarageMenuPanel";
const std::string kShopPanel = "Canvas/VehicleSelectionPanel";
const std::string kLevelPanel = "Canvas/RunLevelsPanel";

bool anyLoadingShown(BotContext& bot) {
  for (const char* overlay :
       {"Canvas/Overlays/GarageLoading", "Canvas/Overlays/ShopLoading",
        "Canvas/Overlays/RunLevelsLoading", "Canvas/Loading", "Canvas/Dialogs/Loading"})
    if (bot.isActive(overlay)) return true;
  return false;
}

}  // namespace

void VehicleDriver::plugInto(Autoplay& autoplay) {
  auto driver = std::make_unique<VehicleDriver>();
  // Taken before the move, which empties the unique_ptr; the lambda below keeps using it, so the
  // step has to live as long as the callback can be called.
  VehicleDriver* d = driver.get();
  autoplay.addStep(std::move(driver));
  BotContext& bot = autoplay.context();
  bot.roadToLevel = [&bot, d](int, int level) {
    d->level_ = std::max(1, level);
    bot.engine().loadScene(sceneNames::kMainMenu);
  };
}

bool VehicleDriver::handles(const Scene& scene) const {
  const std::string& n = scene.name();
  return n == sceneNames::kMainMenu || n == sceneNames::kMainMenuSpaced ||
         n == sceneNames::kGamePlay || n == sceneNames::kGameOver;
}

void VehicleDriver::enter(BotContext& bot) {
  acted_ = false;
  cooldown_ = kTapCooldown;
  const std::string& n = bot.engine().scene().name();
  if (n == sceneNames::kMainMenu && leaving_) {
    bot.finish(0, "done: " + std::to_string(runs_) + " run(s) driven, back in the main menu");
    return;
  }
  if (n == sceneNames::kGamePlay) {
    // Keys still held from an earlier run would otherwise carry over into this one.
    RoadPilot::releaseAll(bot.engine().input());
    std::vector<Vec3> road;
    // The children's order is the driving order. Without a Route the road stays empty, and drive
    // answers with no keys for fewer than two points.
    if (SceneObject* route = bot.engine().scene().findPath("Route"))
      for (const auto& p : route->children()) road.push_back(p->position());
    pilot_.setRoad(std::move(road));
    stuckSince_ = -1;
    resets_ = 0;
    bot.event("run: level " + std::to_string(bot.engine().store().getInt(keys::kLevel)) +
              " in vehicle " + std::to_string(bot.engine().store().getInt(keys::kVehicle)));
  }
}

// Counts down one frame per call, so call it once a frame: from 12, twelve calls return true and
// the thirteenth lets a tap through.
bool VehicleDriver::cooling() {
  if (cooldown_ <= 0) return false;
  --cooldown_;
  return true;
}

void VehicleDriver::tick(BotContext& bot) {
  const std::string& n = bot.engine().scene().name();
  if (n == sceneNames::kGamePlay) {
    race(bot);
    return;
  }
  // cooling comes first so that the wait keeps running down behind a loading overlay.
  if (cooling() || anyLoadingShown(bot)) return;
  if (n == sceneNames::kMainMenu) {
    cooldown_ = kTapCooldown;
    bot.tap(kGarageButton);
  }
  if (n == sceneNames::kMainMenuSpaced) garage(bot);
  if (n == sceneNames::kGameOver) results(bot);
}

void VehicleDriver::garage(BotContext& bot) {
  cooldown_ = kTapCooldown;
  if (bot.isActive(kGaragePanel)) {
    bot.tap(kGaragePanel + (leaving_ ? "/MainMenu" : "/Showroom"));
    return;
  }
  if (bot.isActive(kLevelPanel)) {
    // A level the page does not have (asked for on the command line) falls back to the first.
    const std::string level = kLevelPanel + "/Level" + std::to_string(level_);
    if (leaving_)
      bot.tap(kLevelPanel + "/Back");
    else
      bot.tap(bot.isActive(level) ? level : kLevelPanel + "/Level1");
    return;
  }
  if (bot.isActive(kShopPanel)) shop(bot);
}

void VehicleDriver::shop(BotContext& bot) {
  VehicleSelection* s = VehicleSelection::instance.get();
  if (!s || !s->isActiveAndEnabled()) return;
  if (leaving_) {
    bot.tap(kShopPanel + "/Back");
    return;
  }
  // Dialogs come before the vehicle choice, so an open one is answered before any further
  // browsing.
  if (bot.isActive(kShopPanel + "/InsufficientCash")) {
    bot.tap(kShopPanel + "/InsufficientCash/Card/OK");
    return;
  }
  if (bot.isActive(kShopPanel + "/UnlockDialog")) {
    bot.tap(kShopPanel + "/UnlockDialog/Card/Yes");
    bot.event("garage: bought vehicle " + std::to_string(s->activeObjectIdx + 1) + ", money $ " +
              std::to_string(bot.engine().store().getInt(keys::kTotalEarning)));
    return;
  }
  // The dearest vehicle owned or affordable.
  SettingsStore& store = bot.engine().store();
  const int money = store.getInt(keys::kTotalEarning);
  // The last match wins, so a higher index counts as dearer: if 0, 1 and 3 qualify but 2 does not,
  // wanted is 3. Vehicle 0 qualifies even with no money.
  int wanted = 0;
  for (int k = 0; k < s->vehicleCount() && k < 6; ++k)
    if (k == 0 || store.getInt(keys::kVehicleOwned[static_cast<std::size_t>(k)]) != 0 ||
        money >= s->chargedPrice(k))
      wanted = k;
  if (s->activeObjectIdx < wanted) {
    bot.tap(kShopPanel + "/Right");
  } else if (s->activeObjectIdx > wanted) {
    bot.tap(kShopPanel + "/Left");
  } else if (s->locked()) {
    bot.event("garage: buying vehicle " + std::to_string(wanted + 1) + " for $ " +
              std::to_string(s->chargedPrice(wanted)));
    bot.tap(kShopPanel + "/Buy");
  } else {
    bot.event("garage: driving vehicle " + std::to_string(wanted + 1));
    bot.tap(kShopPanel + "/Next");
  }
}

void VehicleDriver::race(BotContext& bot) {
  GamePlayScript* run = GamePlayScript::instance.get();
  Engine& engine = bot.engine();
  if (!run || !run->Loader || run->ended()) {
    RoadPilot::releaseAll(engine.input());
    return;
  }
  if (run->ObjectiveDialog && run->ObjectiveDialog->activeInHierarchy()) {
    // tick skips the cooldown for this scene, so it runs down only while this dialog or the pause
    // menu is up.
    if (!cooling()) bot.tap(run->ObjectiveDialog->path() + "/Card/OK");
    return;
  }
  if (run->pauseMenu && run->pauseMenu->activeInHierarchy()) {
    if (!cooling()) bot.tap(run->pauseMenu->path() + "/Card/Resume");
    return;
  }
  SceneObject& car = *run->Loader;
  const auto* vehicle = car.get<RaycastVehicle>();
  const float speed = vehicle ? vehicle->forwardSpeed() : 0;
  RoadPilot::press(engine.input(), pilot_.drive(car.position(), car.forward(), speed));

  // Stuck against something (or on its side): lift it and drive on.
  const double now = engine.time().time;
  // Rolling backwards counts as moving too. An up y of 0.5 is a tilt of 60 degrees; beyond that
  // the car counts as stuck even at speed.
  if (std::fabs(speed) > 1.0f && car.up().y >= 0.5f) {
    stuckSince_ = -1;
    return;
  }
  if (stuckSince_ < 0) stuckSince_ = now;
  if (now - stuckSince_ > kStuckSeconds && resets_ < kMaxResets) {
    ++resets_;
    // Restarting the clock gives the lifted car another 3 seconds before the next lift.
    stuckSince_ = now;
    bot.event("run: stuck, lifting the car");
    bot.tap("Canvas/HudLayer/TopButtons/Reset");
  }
}

void VehicleDriver::results(BotContext& bot) {
  // Ticks go on until the next scene loads, and a second pass would count the same run twice.
  if (acted_) return;
  acted_ = true;
  SettingsStore& store = bot.engine().store();
  const std::string outcome = store.getString(keys::kGameOver);
  const int level = store.getInt(keys::kLevel);
  bot.event("run: level " + std::to_string(level) + " " + outcome + ", earning $ " +
            std::to_string(store.getInt(keys::kEarning)) + ", money $ " +
            std::to_string(store.getInt(keys::kTotalEarning)));
  if (outcome == outcome::kLevelComplete) {
    ++runs_;
    ++bot.levelsPlayed;
    timeUps_ = 0;
  } else if (++timeUps_ >= kMaxTimeUps) {
    // Reached on the third failure in a row; the first two fall through to the choice below.
    bot.finish(2, "cannot go on: level " + std::to_string(level) + " ran out of time " +
                      std::to_string(timeUps_) + " times");
    return;
  }
  if (runs_ >= bot.options().levels) {
    leaving_ = true;
    bot.tap("Canvas/Card/Garage");
  } else if (outcome == outcome::kLevelComplete && bot.isActive("Canvas/Card/Next")) {
    bot.tap("Canvas/Card/Next");
  } else if (outcome == outcome::kLevelComplete) {
    level_ = 1;
    bot.tap("Canvas/Card/Garage");  // the last level: start over, perhaps in a better car
  } else {
    bot.tap("Canvas/Card/Again");
  }
}

}  // namespace wb
