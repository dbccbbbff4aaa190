#include "foundation/StoredInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/StoreKeys.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/store/MemorySettingsStore.h"
#include "scenes/SceneCatalog.h"

namespace wb {
namespace {

TEST(StoredInt, OutOfRangeValuesAreRepairedOnceAndSoundOnesKept) {
  struct Case {
    const char* key;
    std::int32_t stored, read;
  };
  const Case cases[] = {
      {keys::kTotalEarning, INT_MIN, 0},
      {keys::kTotalEarning, -1, 0},
      {keys::kTotalEarning, INT_MAX, INT_MAX},  // money saturates, it is never cut
      {keys::kEarning, -50, 0},
      {keys::kRunTimeLeft, INT_MIN, 0},
      {keys::kMode, -1, 0},
      {keys::kMode, 2, 2},
      {keys::kMode, INT_MAX, 2},
      {keys::kLevel, INT_MIN, 0},
      {keys::kLevel, 0, 0},
      {keys::kLevel, 21, 21},  // past a table: the scene says so itself
      {keys::kLevel, INT_MAX, 1 << 20},
      {keys::kVehicle, INT_MIN, 0},
      {keys::kWeapon, -7, 0},
      {"UnlockedLevel2", 0, 0},  // never written: the page opens its first level itself
      {"UnlockedLevel2", -1, 1},
      {"UnlockedLevel3", INT_MIN, 1},
      {"UnlockedLevel1", INT_MAX, 1 << 20},
      {"Weapon3", INT_MIN, INT_MIN},  // a flag: nonzero is owned, whatever the number
      {keys::kMusic, -1, -1},
      {keys::kRateUs, INT_MAX, INT_MAX},
      {"Settings.TouchLayout.16x9.FIRE.X", 0, 0},  // never placed: the built-in place
      {"Settings.TouchLayout.16x9.FIRE.X", 5000, 1000},
      {"Settings.TouchLayout.4x3.USE.Y", -3, 1},
      {"Settings.TouchLayout.20x9.JUMP.Size", 0, 0},
      {"Settings.TouchLayout.20x9.JUMP.Size", 999, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    MemorySettingsStore store;
    Log log;
    store.setInt(c.key, c.stored);
    const std::size_t before = log.lines().size();
    EXPECT_EQ(storedInt(store, log, c.key), c.read);
    EXPECT_EQ(store.getInt(c.key), c.read);
    EXPECT_EQ(storedInt(store, log, c.key), c.read);
    const std::size_t logged = log.lines().size() - before;
    EXPECT_EQ(logged, c.read == c.stored ? 0u : 1u);
    if (logged) {
      EXPECT_NE(log.lines().back().find("\"" + std::string(c.key) + "\" held " +
                                        std::to_string(c.stored)),
                std::string::npos)
          << log.lines().back();
    }
  }
}

// Every integer key the game reads, set to one extreme value at once, in every scene: each
// scene starts, every behaviour in it is woken (shop, level pages, results, dialogs) and runs
// a second of frames. Under the sanitizer build any overflow or bad index fails the run; here
// every bounded key a scene reads must hold a sound value afterwards.
struct SceneCase {
  const char* scene;
  std::vector<std::string> reads;  // bounded keys the scene reads
};

std::vector<std::string> intKeys() {
  std::vector<std::string> all = {keys::kTotalEarning, keys::kEarning,      keys::kMode,
                                  keys::kLevel,        keys::kWeapon,       keys::kVehicle,
                                  keys::kMusic,        keys::kSoundEffects, keys::kRateUs,
                                  keys::kTutorial,     keys::kRunTimeLeft};
  all.insert(all.end(), keys::kUnlockedLevel.begin(), keys::kUnlockedLevel.end());
  all.insert(all.end(), keys::kWeaponOwned.begin(), keys::kWeaponOwned.end());
  all.insert(all.end(), keys::kVehicleOwned.begin(), keys::kVehicleOwned.end());
  return all;
}

void wakeEverything(Scene& scene) {
  std::vector<SceneObject*> objects;
  for (Behaviour* b : scene.findAll<Behaviour>(true))
    for (SceneObject* o = &b->object(); o; o = o->parent()) objects.push_back(o);
  for (SceneObject* o : objects) o->setActive(true);
}

TEST(StoredInt, EveryKeyAtExtremeValuesInEverySceneStaysSound) {
  const SceneCase scenes[] = {
      {kFirstScene, {}},
      {sceneNames::kMainMenu,
       {keys::kTotalEarning, "UnlockedLevel1", "UnlockedLevel2", "UnlockedLevel3"}},
      {sceneNames::kTutorial, {}},
      {sceneNames::kGamePlay4, {keys::kMode, keys::kLevel, keys::kWeapon, keys::kEarning}},
      {sceneNames::kGamePlay1, {keys::kMode, keys::kLevel, keys::kWeapon}},
      {sceneNames::kGamePlay2, {keys::kMode, keys::kLevel, keys::kWeapon}},
      {sceneNames::kMainMenuSpaced, {keys::kTotalEarning}},
      {sceneNames::kGamePlay, {keys::kVehicle, keys::kLevel}},
      {sceneNames::kGameOver,
       {keys::kEarning, keys::kTotalEarning, keys::kLevel, keys::kVehicle, keys::kRunTimeLeft}},
  };
  for (const SceneCase& c : scenes)
    for (std::int32_t value : {INT_MIN, INT_MIN + 1, -1, 0, 1, 7, 21, INT_MAX - 1, INT_MAX}) {
      SCOPED_TRACE(std::string(c.scene) + " with every key at " + std::to_string(value));
      EngineConfig config;
      config.store = std::make_unique<MemorySettingsStore>();
      config.physicsFactory = [](Scene& s) { return std::make_unique<BulletPhysicsWorld>(s); };
      Engine engine(std::move(config));
      registerGameScenes(engine);
      for (const std::string& key : intKeys()) engine.store().setInt(key, value);
      engine.store().setString(keys::kGameOver, outcome::kLevelComplete);
      engine.startScene(c.scene);
      engine.frame(1.0 / 60);
      wakeEverything(engine.scene());
      for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
      for (const std::string& key : c.reads) {
        const std::int32_t held = engine.store().getInt(key);
        const StoredIntRange range = storedIntRange(key);
        EXPECT_TRUE((held >= range.min && held <= range.max) || (held == 0 && range.keepsZero))
            << key << " holds " << held;
      }
    }
}

}  // namespace
}  // namespace wb
