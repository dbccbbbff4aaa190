// Every level of every mode must be winnable: the bot plays each one with a player who cannot
// die and must clear it within its countdown and a minute more. A level that stalls (an enemy
// out of reach, a gun run dry for good, a bot that cannot find the last enemy) fails here.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "bot/Autoplay.h"
#include "foundation/StoreKeys.h"
#include "level/LevelManagerScript.h"
#include "level/LevelsData.h"
#include "platform/content/ContentPaths.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "scenes/SceneCatalog.h"

namespace wb {
namespace {

// Used both as the hit points given to the player and as the mark that they were already given, so
// the frame loop raises each player once.
constexpr float kInvulnerableHitPoints = 10000;
constexpr double kOvertimeSeconds = 60;
constexpr double kFrameSeconds = 1.0 / 60;
const char* const kTables[] = {"levels_mode0.csv", "levels_mode1.csv", "levels_mode2.csv"};

// One case of the sweep: which table, which row counted from 1, and the countdown in seconds from
// that row, which the time limits are worked out from.
struct SweptLevel {
  int mode = 0;
  int level = 1;
  float levelTime = 0;
};

void PrintTo(const SweptLevel& s, std::ostream* os) {
  *os << "mode " << s.mode << " level " << s.level;
}

// The cases come from the level tables themselves, so a row added to a table is swept without a
// change here. Row index 0 becomes level 1, as the bot counts levels from 1.
std::vector<SweptLevel> everyLevel() {
  std::vector<SweptLevel> out;
  for (int mode = 0; mode < 3; ++mode) {
    std::vector<std::string> errors;
    const auto rows = loadLevelTable(contentPath(kTables[mode]), errors);
    for (std::size_t i = 0; i < rows.size(); ++i)
      out.push_back({mode, static_cast<int>(i) + 1, rows[i].levelTime});
  }
  return out;
}

// Gives names such as Mode0Level1, since gtest takes only letters, digits and underscores in a
// parameter name and needs each to be unique.
std::string nameOf(const testing::TestParamInfo<SweptLevel>& info) {
  return "Mode" + std::to_string(info.param.mode) + "Level" + std::to_string(info.param.level);
}

class LevelSweep : public testing::TestWithParam<SweptLevel> {};

TEST_P(LevelSweep, BotClearsTheLevelWithinItsTimePlusAMinute) {
  const SweptLevel& swept = GetParam();
  EngineConfig config;
  config.store = std::make_unique<MemorySettingsStore>();
  config.physicsFactory = [](Scene& s) { return std::make_unique<BulletPhysicsWorld>(s); };
  Engine engine(std::move(config));
  registerGameScenes(engine);
  std::ostringstream printed;
  Autoplay bot(engine, {.mode = swept.mode, .level = swept.level, .levels = 1}, printed);
  bot.begin();

  const Scene* levelScene = nullptr;
  // Both are in the engine's scaled game time, not in wall-clock time. The negative completeAt
  // means not complete so far, and it stays so if the loop ends first.
  double startedAt = 0, completeAt = -1;
  while (bot.afterFrame()) {
    engine.frame(kFrameSeconds);
    LevelManagerScript* manager = LevelManagerScript::instance.get();
    // Frames without a level manager have no level to time, so only the bot and the engine advance
    // in them.
    if (!manager) continue;
    // The clock starts at the first frame seen in a level's scene, so time spent getting there
    // does not count against the level.
    if (levelScene != &engine.scene()) {
      levelScene = &engine.scene();
      startedAt = engine.time().time;
    }
    // This is checked in every frame because the player may appear after the manager does. Raising
    // the maximum as well makes the test false from then on.
    if (FpsPlayer* player = engine.scene().findFirst<FpsPlayer>();
        player && player->maximumHitPoints < kInvulnerableHitPoints)
      player->maximumHitPoints = player->hitPoints = kInvulnerableHitPoints;
    // Only the first completed frame is kept; later frames would push the time up while the flag
    // stays set.
    if (manager->levelcomplete && completeAt < 0) completeAt = engine.time().time - startedAt;
    // The 5 extra seconds let a slightly late clear be recorded and reported with its time. For a
    // 120 s countdown, a clear at 183 s fails the limit of 180 s below, while one not seen by
    // about 185 s is reported as never complete.
    if (engine.time().time - startedAt > swept.levelTime + kOvertimeSeconds + 5) break;
  }
  const std::string log = printed.str();
  ASSERT_GE(completeAt, 0) << "never complete; the bot's run:\n" << log;
  EXPECT_LE(completeAt, swept.levelTime + kOvertimeSeconds) << log;
  std::cout << "mode " << swept.mode << " level " << swept.level << ": complete at " << completeAt
            << " s of a " << swept.levelTime << " s countdown\n";
}

INSTANTIATE_TEST_SUITE_P(EveryMode, LevelSweep, testing::ValuesIn(everyLevel()), nameOf);

}  // namespace
}  // namespace wb
