/*
 * Lets the bot play the real game scenes on an engine with an in-memory store and Bullet physics,
 * then reads the outcome from the exit code, the store and the printed text. The loops alternate
 * bot and engine: afterFrame decides whether the run goes on, and only then is the next frame of
 * 1/60 s run.
 */
#include "bot/Autoplay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/StoreKeys.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "scenes/SceneCatalog.h"

namespace wb {
namespace {

// The fixed seed keeps the random numbers the same between runs, and the fresh store means no
// money or progress carries over between tests.
std::unique_ptr<Engine> gameEngine(std::uint32_t seed) {
  EngineConfig c;
  c.store = std::make_unique<MemorySettingsStore>();
  c.seed = seed;
  c.physicsFactory = [](Scene& s) { return std::make_unique<BulletPhysicsWorld>(s); };
  auto engine = std::make_unique<Engine>(std::move(c));
  registerGameScenes(*engine);
  return engine;
}

TEST(Autoplay, WinsFirstLevelAndAddsItsEarningToTheMoney) {
  auto engine = gameEngine(1);
  engine->store().setInt(keys::kUnlockedLevel[0], 1);
  std::ostringstream out;
  Autoplay bot(*engine, {.mode = 0, .level = 1, .levels = 1}, out);
  bot.begin();
  // The limit is 24,000 frames, 400 s of game time, so a stuck bot fails the test instead of
  // hanging it.
  for (int frame = 0; frame < 60 * 400 && bot.afterFrame(); ++frame) engine->frame(1.0 / 60);
  const std::string printed = out.str();
  ASSERT_EQ(bot.exitCode(), 0) << printed;
  EXPECT_EQ(engine->store().getString(keys::kGameOver), outcome::kLevelComplete);
  const int earning = engine->store().getInt(keys::kEarning);
  EXPECT_GT(earning, 0);
  // The total equals this one earning because the store began without money.
  EXPECT_EQ(engine->store().getInt(keys::kTotalEarning), earning);
  EXPECT_EQ(engine->store().getInt(keys::kUnlockedLevel[0]), 2);
  EXPECT_NE(printed.find("kill 1"), std::string::npos) << printed;
  EXPECT_NE(printed.find("level 1 complete"), std::string::npos) << printed;
  EXPECT_NE(printed.find("money $ " + std::to_string(earning)), std::string::npos) << printed;
}

TEST(Autoplay, LevelOutsideTheTableEndsTheRunWithAnError) {
  auto engine = gameEngine(1);
  std::ostringstream out;
  Autoplay bot(*engine, {.mode = 2, .level = 99, .levels = 1}, out);
  bot.begin();
  for (int frame = 0; frame < 600 && bot.afterFrame(); ++frame) engine->frame(1.0 / 60);
  EXPECT_NE(bot.exitCode(), 0);
  EXPECT_NE(out.str().find("no way forward"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace wb
