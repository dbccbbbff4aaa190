/*
 * Walks the menus to a chosen mode and level, one tap at a time. install() hooks roadToLevel,
 * through which other steps set the target and get the engine heading for the splash or the main
 * menu. There tick() works out the current screen afresh, waits until the last tap has taken
 * effect and no transition runs, then makes the one tap that screen calls for. No route is stored,
 * so a dialog or a wrong page is simply handled as the next screen seen.
 */
#include "bot/MenuRoad.h"

#include <memory>

#include "bot/Autoplay.h"
#include "foundation/StoreKeys.h"
#include "frontend/LevelSelectionPage.h"
#include "platform/kit/Weapon.h"
#include "platform/runtime/Engine.h"
#include "scenes/SceneCatalog.h"
#include "shop/WeaponSelection.h"

namespace wb {
namespace {

// Frames to let a tap inside one screen take effect (dialogs, the lock refresh).
constexpr int kSettleFrames = 3;
// Frames a tap that leaves a screen may take before the bot calls the road stuck.
constexpr int kLeaveFrames = 300;

const std::string kPanels = "Canvas/";
const std::string kShop = "Canvas/WeaponSelectionPanel/";
const std::string kOverlays = "Canvas/Overlays";
const std::string kResultsMenu = "ResultsCanvas/GameOverScript/Card/LevelComplete/Menu";

// k counts from 0 while the panels count from 1: k = 0 gives "Canvas/LevelSelectionPanel1/".
std::string pagePath(int k) {
  return kPanels + "LevelSelectionPanel" + std::to_string(k + 1) + "/";
}

// The kit's weapon shown at shop index k (its display object holds the model with its Weapon).
const Weapon* shownWeapon(const WeaponSelection& s, int k) {
  const SceneObject* display = s.WeaponList[static_cast<std::size_t>(k)];
  const SceneObject* model = display ? display->child(0) : nullptr;
  return model ? model->get<Weapon>() : nullptr;
}

std::string weaponName(const WeaponSelection& s, int k) {
  const Weapon* w = shownWeapon(s, k);
  return w ? w->displayName : "weapon " + std::to_string(k + 1);
}

// How well the bot fights with a weapon: damage per second, less for a wide shot cone, since
// it mostly fights at mid range.
float botRating(const WeaponSelection& s, int k) {
  const Weapon* w = shownWeapon(s, k);
  // Without a weapon to measure, the index itself is the rating, so among such entries a later one
  // ranks higher.
  if (!w) return static_cast<float>(k);
  // With damage 20, 1 pellet and fire rate 5, the rating is 100 at spread 0 and 50 at spread 1.
  return w->damage * static_cast<float>(w->pellets) * w->fireRate / (1 + w->spread);
}

}  // namespace

void MenuRoad::install(Autoplay& autoplay) {
  auto road = std::make_unique<MenuRoad>();
  // The raw pointer is taken before ownership goes to autoplay below. Moving the unique_ptr leaves
  // the object where it is, so the pointer in the lambda holds as long as autoplay keeps the step.
  MenuRoad* r = road.get();
  BotContext& bot = autoplay.context();
  bot.nextLevelThroughMenus = true;
  bot.roadToLevel = [r, &bot](int mode, int level) {
    r->setTarget(mode, level);
    Engine& engine = bot.engine();
    const std::string& here = engine.scene().name();
    // Setting the target is enough here, since tick() reads it again at each screen.
    if (here == kFirstScene || here == sceneNames::kMainMenu) return;  // on the road already
    if (here.empty()) {
      bot.event("menu: start at the splash");
      engine.loadScene(kFirstScene);
    } else if (bot.isActive(kResultsMenu)) {
      bot.event("menu: results -> main menu");
      bot.tap(kResultsMenu);
    } else {
      engine.loadScene(sceneNames::kMainMenu);
    }
  };
  autoplay.addStep(std::move(road));
}

void MenuRoad::setTarget(int mode, int level) {
  // A mode outside 0 to 2 falls back to 0 and a level below 1 to 1. The upper end of the level is
  // checked in page(), where the number of buttons is known.
  mode_ = mode >= 0 && mode < 3 ? mode : 0;
  level_ = level < 1 ? 1 : level;
}

bool MenuRoad::handles(const Scene& scene) const {
  return scene.name() == kFirstScene || scene.name() == sceneNames::kMainMenu;
}

void MenuRoad::enter(BotContext& bot) {
  // A wait left over from the previous scene would compare against a screen that is no longer
  // there.
  waitingToLeave_ = Screen::None;
  waitFrames_ = 0;
  if (bot.engine().scene().name() == kFirstScene && !announcedSplash_) {
    bot.event("splash: waiting for the menu");
    announcedSplash_ = true;
  }
}

MenuRoad::Screen MenuRoad::screen(const BotContext& bot) const {
  if (bot.isActive("MainMenuScript") && bot.isActive(kPanels + "MainMenuPanel"))
    return Screen::MainMenu;
  if (bot.isActive("WeaponSelectionScript") && bot.isActive(kPanels + "WeaponSelectionPanel"))
    return Screen::Shop;
  if (bot.isActive("ModeSelectionScript") && bot.isActive(kPanels + "ModeSelectionPanel"))
    return Screen::Modes;
  // The cast relies on Page1, Page2 and Page3 being consecutive in Screen; tick() turns them back
  // into k by the same subtraction.
  for (int k = 0; k < 3; ++k)
    if (bot.isActive("LevelSelectionScript" + std::to_string(k + 1)))
      return static_cast<Screen>(static_cast<int>(Screen::Page1) + k);
  return Screen::None;
}

bool MenuRoad::transitionRunning(const BotContext& bot) const {
  const SceneObject* overlays = bot.engine().scene().findPath(kOverlays);
  if (!overlays) return false;
  for (const auto& child : overlays->children())
    if (child->activeSelf()) return true;
  return false;
}

void MenuRoad::tap(BotContext& bot, const std::string& path, const std::string& event,
                   bool leaves) {
  bot.event("menu: " + event);
  // Read before the tap, because tick() detects leaving by comparing later screens with this one.
  const Screen before = screen(bot);
  if (!bot.tap(path)) {
    bot.finish(4, "no way forward: the menu road cannot tap " + path);
    return;
  }
  // None marks a tap that stays on its screen: tick() then just lets the settle frames run out and
  // never reports it as stuck.
  waitingToLeave_ = leaves ? before : Screen::None;
  waitFrames_ = leaves ? kLeaveFrames : kSettleFrames;
}

void MenuRoad::tick(BotContext& bot) {
  if (bot.engine().scene().name() != sceneNames::kMainMenu) return;  // the splash: wait
  const Screen now = screen(bot);
  if (waitFrames_ > 0) {
    --waitFrames_;
    // Any other screen counts as having left, even None in the middle of a change. This is tested
    // before the timeout, so a change seen on the very last frame still passes.
    const bool left = waitingToLeave_ != Screen::None && now != waitingToLeave_;
    if (!left) {
      if (waitFrames_ == 0 && waitingToLeave_ != Screen::None)
        bot.finish(3, "stuck: the menu screen did not change after a tap");
      return;
    }
    waitFrames_ = 0;
    waitingToLeave_ = Screen::None;
  }
  // Leaving a screen does not mean the next one is ready, so nothing is tapped while an overlay
  // child is active or a scene load is pending.
  if (transitionRunning(bot) || !bot.engine().pendingSceneName().empty()) return;

  switch (now) {
    case Screen::MainMenu:
      tap(bot, kPanels + "MainMenuPanel/Buttons/Play", "play", true);
      return;
    case Screen::Shop:
      if (WeaponSelection* s = WeaponSelection::instance.get()) shop(bot, *s);
      return;
    case Screen::Modes:
      tap(bot, kPanels + "ModeSelectionPanel/Mode" + std::to_string(mode_ + 1),
          "mode " + std::to_string(mode_ + 1), true);
      return;
    case Screen::Page1:
    case Screen::Page2:
    case Screen::Page3:
      page(bot, static_cast<int>(now) - static_cast<int>(Screen::Page1));
      return;
    case Screen::None:
      return;
  }
}

void MenuRoad::shop(BotContext& bot, WeaponSelection& s) {
  SettingsStore& store = bot.engine().store();
  const int money = store.getInt(keys::kTotalEarning);
  // The smaller of the two sizes keeps owned() inside kWeaponOwned when the shop lists more
  // weapons than there are keys.
  const int count = std::min<int>(s.weaponCount(), static_cast<int>(keys::kWeaponOwned.size()));
  auto owned = [&](int k) {
    return store.getInt(keys::kWeaponOwned[static_cast<std::size_t>(k)]) != 0;
  };

  // Open dialogs are answered before anything is chosen, and each answer returns, so the choice
  // below is made anew from the updated store and money.
  if (bot.isActive(kShop + "InsufficientCash")) {
    tap(bot, kShop + "InsufficientCash/Card/OK", "not enough money: OK", false);
    return;
  }
  if (bot.isActive(kShop + "UnlockDialog")) {
    const int k = WeaponSelection::activeObjectIdx;
    tap(bot, kShop + "UnlockDialog/Card/Yes",
        "buy " + weaponName(s, k) + " for $" + std::to_string(s.chargedPrice(k)) + " (money $" +
            std::to_string(money) + ")",
        false);
    return;
  }

  // The best weapon owned; a better one is bought as soon as the money covers it.
  int best = 0;
  // Index 0 is the starting choice without a look at its key. The strict comparison keeps the
  // earlier weapon on a tie.
  for (int k = 1; k < count; ++k)
    if (owned(k) && botRating(s, k) > botRating(s, best)) best = k;
  int want = best;
  // Starts from the best owned weapon, so only something rated higher is bought. With an owned
  // 100, money 600, and unowned weapons rated 120 for $500 and 150 for $900, the 120 is chosen.
  for (int k = 1; k < count; ++k)
    if (!owned(k) && s.chargedPrice(k) <= money && botRating(s, k) > botRating(s, want)) want = k;
  const bool buying = want != best;

  const int at = WeaponSelection::activeObjectIdx;
  // One step per call: from index 2 to 5 takes three taps of Right, each followed by the settle
  // frames, before Buy or Next is tapped. After a purchase the weapon counts as owned, and Next
  // follows unless a still better one is affordable.
  if (at < want) {
    tap(bot, kShop + "Right", "shop: right", false);
  } else if (at > want) {
    tap(bot, kShop + "Left", "shop: left", false);
  } else if (buying) {
    tap(bot, kShop + "Buy", "shop: " + weaponName(s, want) + " is affordable", false);
  } else {
    tap(bot, kShop + "Next", "shop: next with " + weaponName(s, want), true);
  }
}

void MenuRoad::page(BotContext& bot, int k) {
  const std::string path = pagePath(k);
  // A page of another mode can be open when the target has changed; going back lets the mode be
  // picked again.
  if (k != mode_) {
    tap(bot, path + "Back", "back from the page of mode " + std::to_string(k + 1), true);
    return;
  }
  auto* p = bot.engine().scene().findFirst<LevelSelectionPage>();
  if (!p) return;
  if (bot.isActive(path + "LockDialog")) {
    tap(bot, path + "LockDialog/Card/OK", "level locked: OK", false);
    return;
  }
  // Checked before the locks, as a level without a button can be neither unlocked nor tapped.
  if (level_ > static_cast<int>(p->levelButton.size())) {
    bot.finish(5, "no way forward: the page of mode " + std::to_string(k + 1) + " has " +
                      std::to_string(p->levelButton.size()) + " levels, not " +
                      std::to_string(level_));
    return;
  }
  if (p->unlockLevelNum < level_) {
    // Only the level right after the last unlocked one can be unlocked from here. With
    // unlockLevelNum at 4, level 5 gets the Unlock tap, while level 6 ends the run with code 5.
    if (p->unlockLevelNum + 1 < level_) {
      bot.finish(5, "no way forward: level " + std::to_string(level_) + " is locked");
      return;
    }
    tap(bot, path + "Unlock", "unlock level " + std::to_string(level_), false);
    return;
  }
  tap(bot, path + "Levels/Level" + std::to_string(level_), "level " + std::to_string(level_), true);
}

}  // namespace wb
