/*
 * Drives the bot through the menus, from the splash to a gameplay scene, and checks what the menus
 * left in the store. The tests share one order: prepare the store if needed, install MenuRoad on
 * the bot, begin, then run until the expected scene is current. They stop at that scene, so no
 * level has to be won.
 */
#include "bot/MenuRoad.h"

#include <gtest/gtest.h>

#include <sstream>

#include "bot/Autoplay.h"
#include "foundation/StoreKeys.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "scenes/SceneCatalog.h"

namespace wb {
namespace {

// A whole-road run on a fresh store, stopped once it stands in a gameplay scene.
struct MenuRoadFixture : ::testing::Test {
  // Runs anew for each test, so purchases and unlocked levels never leak from one to another.
  MenuRoadFixture() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    c.physicsFactory = makeBulletPhysics;
    engine = std::make_unique<Engine>(std::move(c));
    registerGameScenes(*engine);
  }
  // Runs until `scene` is current (true) or the run ends or 60 s of game time pass.
  bool runUntilScene(Autoplay& bot, const std::string& scene) {
    for (int frame = 0; frame < 60 * 60; ++frame) {
      // The bot acts before the scene is compared, so a run that ends on this frame counts as a
      // failure even if the scene has just been reached.
      if (!bot.afterFrame()) return false;
      if (engine->scene().name() == scene) return true;
      engine->frame(1.0 / 60);
    }
    return false;
  }
  SettingsStore& store() { return engine->store(); }

  std::unique_ptr<Engine> engine;
  std::ostringstream out;
};

TEST_F(MenuRoadFixture, StartsAtTheSplashAndTapsThroughTheMenusToTheFirstLevel) {
  Autoplay bot(*engine, {.levels = 1}, out);
  MenuRoad::install(bot);
  bot.begin();
  ASSERT_TRUE(runUntilScene(bot, sceneNames::kGamePlay4)) << out.str();
  const std::string printed = out.str();
  for (const char* step : {"scene \"Splash\"", "scene \"MainMenu\"", "menu: play",
                           "menu: shop: next with PISTOL", "menu: mode 1", "menu: level 1"})
    EXPECT_NE(printed.find(step), std::string::npos) << step << "\n" << printed;
  EXPECT_EQ(store().getInt(keys::kWeapon), 1);
  // The printed mode counts from 1 and the stored one from 0, so "menu: mode 1" goes with 0 here.
  // Weapon and level are stored from 1.
  EXPECT_EQ(store().getInt(keys::kMode), 0);
  EXPECT_EQ(store().getInt(keys::kLevel), 1);
}

TEST_F(MenuRoadFixture, BuysABetterWeaponOnceTheMoneyCoversItAndCarriesIt) {
  // At the default prices 1100 covers the weapons at 250, 600 and 1000 but not the one at 1600, so
  // the bot has to choose the dearest it can pay for. The 100 left over shows that it bought
  // nothing else.
  store().setInt(keys::kTotalEarning, 1100);
  Autoplay bot(*engine, {.levels = 1}, out);
  MenuRoad::install(bot);
  bot.begin();
  ASSERT_TRUE(runUntilScene(bot, sceneNames::kGamePlay4)) << out.str();
  EXPECT_NE(out.str().find("menu: buy RIFLE for $1000"), std::string::npos) << out.str();
  EXPECT_EQ(store().getInt(keys::kWeaponOwned[3]), 1);  // shop index 3
  EXPECT_EQ(store().getInt(keys::kTotalEarning), 100);
  // The chosen weapon is stored as shop index + 1, so index 3 becomes 4.
  EXPECT_EQ(store().getInt(keys::kWeapon), 4);
}

// Level 2 is still locked on a fresh store, so the bot must unlock it on the way. The count of
// unlocked levels is kept by mode, hence index 1 for mode 1.
TEST_F(MenuRoadFixture, OpensTheNextLockedLevelWithThePagesUnlockControl) {
  Autoplay bot(*engine, {.mode = 1, .level = 2, .levels = 1}, out);
  MenuRoad::install(bot);
  bot.begin();
  ASSERT_TRUE(runUntilScene(bot, sceneNames::kGamePlay1)) << out.str();
  EXPECT_NE(out.str().find("menu: unlock level 2"), std::string::npos) << out.str();
  EXPECT_EQ(store().getInt(keys::kUnlockedLevel[1]), 2);
  EXPECT_EQ(store().getInt(keys::kLevel), 2);
}

}  // namespace
}  // namespace wb
