#include "bot/VehicleDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "bot/Autoplay.h"
#include "foundation/StoreKeys.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "scenes/SceneCatalog.h"

namespace wb {
namespace {

// The whole road a person takes: the garage, the showroom, a purchase, the run levels, the
// run itself on Bullet, the results and back to the main menu, with nothing but taps and keys.
struct DriverFixture : ::testing::Test {
  DriverFixture() : engine(config()) { registerGameScenes(engine); }
  static EngineConfig config() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    c.physicsFactory = makeBulletPhysics;
    return c;
  }
  int play(int level, int runs) {
    AutoplayOptions options;
    options.level = level;
    options.levels = runs;
    Autoplay autoplay(engine, options, out);
    VehicleDriver::plugInto(autoplay);
    HeadlessLoop loop(engine);
    autoplay.begin();
    loop.runUntil([&] { return !autoplay.afterFrame(); }, 600);
    return autoplay.exitCode();
  }

  Engine engine;
  std::ostringstream out;
};

TEST_F(DriverFixture, BuysAVehicleDrivesTheRunToTheFinishAndReturnsToTheMainMenu) {
  engine.store().setInt(keys::kTotalEarning, 400);  // enough for the second vehicle (300)
  EXPECT_EQ(play(1, 1), 0) << out.str();
  EXPECT_EQ(engine.store().getInt("Vehicle2"), 1) << out.str();
  EXPECT_EQ(engine.store().getInt(keys::kVehicle), 2);
  EXPECT_EQ(engine.store().getString(keys::kGameOver), outcome::kLevelComplete) << out.str();
  EXPECT_EQ(engine.store().getInt(keys::kTotalEarning), 400 - 300 + 150);
  EXPECT_EQ(engine.scene().name(), sceneNames::kMainMenu);
}

TEST_F(DriverFixture, DrivesTheLongestRunInTime) {
  EXPECT_EQ(play(5, 1), 0) << out.str();
  EXPECT_EQ(engine.store().getInt(keys::kLevel), 5);
  EXPECT_EQ(engine.store().getInt(keys::kTotalEarning), 150) << out.str();
}

}  // namespace
}  // namespace wb
