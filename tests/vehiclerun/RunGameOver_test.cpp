/*
 * Opens the real game-over scene on results written to an in-memory settings store, and checks
 * what it pays out, shows and offers. Each test writes the store first and then calls open(),
 * because the scene takes its outcome, earning and level from there. Results are read back from
 * the store, from the labels and from which objects are active. The store lasts for one test, so a
 * second open() within a test sees what the first one left behind.
 */
#include "vehiclerun/RunGameOver.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "foundation/StoreKeys.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "scenes/SceneCatalog.h"

namespace wb {
namespace {

constexpr int kMax = std::numeric_limits<std::int32_t>::max();

// The real "Game Over" scene opened on a stored outcome.
struct OverFixture : ::testing::Test {
  OverFixture() : engine(config()) { registerVehicleScenes(engine); }
  static EngineConfig config() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    return c;
  }
  // The dereference relies on the started scene holding a RunGameOver. The reference belongs to
  // that scene, so take a new one after each call.
  RunGameOver& open() {
    engine.startScene(sceneNames::kGameOver);
    engine.frame(1.0 / 60);
    return *engine.scene().findFirst<RunGameOver>();
  }
  std::string text(const char* path) {
    return engine.scene().findPath(path)->get<TextLabel>()->text;
  }
  Engine engine;
};

struct Payout {
  const char* outcome;
  int earning;
  int moneyBefore;
  int moneyAfter;
};

class PayoutTest : public OverFixture, public ::testing::WithParamInterface<Payout> {};

TEST_P(PayoutTest, OnlyACompletedRunPaysItsEarningIntoTheMoney) {
  const Payout p = GetParam();
  engine.store().setString(keys::kGameOver, p.outcome);
  engine.store().setInt(keys::kEarning, p.earning);
  engine.store().setInt(keys::kTotalEarning, p.moneyBefore);
  RunGameOver& over = open();
  EXPECT_EQ(engine.store().getInt(keys::kTotalEarning), p.moneyAfter);
  // The amount really added, not the earning asked for: in the capped case it is 10, not 150.
  EXPECT_EQ(over.paid, p.moneyAfter - p.moneyBefore);
  EXPECT_EQ(text("Canvas/Card/Money"), " $ " + std::to_string(p.moneyAfter));
  // A payout repeated on every frame would show here as 400 instead of 250 in the first case.
  for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(engine.store().getInt(keys::kTotalEarning), p.moneyAfter);  // once, on opening
}

// In the last case kMax - 10 + 150 does not fit an int, so the total must stop at kMax. A skipped
// level pays nothing although an earning of 150 is stored.
INSTANTIATE_TEST_SUITE_P(Outcomes, PayoutTest,
                         ::testing::Values(Payout{"LevelComplete", 150, 100, 250},
                                           Payout{"TimeUp", 0, 100, 100},
                                           Payout{"LevelSkipped", 150, 100, 100},
                                           Payout{"", 150, 100, 100},
                                           Payout{"LevelComplete", 150, kMax - 10, kMax}));

TEST_F(OverFixture, NextRunGoesUpOneLevelAndIsHiddenAfterTheLast) {
  engine.store().setString(keys::kGameOver, outcome::kLevelComplete);
  engine.store().setInt(keys::kLevel, 4);
  RunGameOver& over = open();
  EXPECT_TRUE(over.nextLevelButton->activeSelf());
  over.NextLevel();
  EXPECT_EQ(engine.store().getInt(keys::kLevel), 5);
  EXPECT_TRUE(over.loading->activeSelf());

  RunGameOver& last = open();
  EXPECT_EQ(text("Canvas/Card/Level"), "LEVEL 5");
  EXPECT_FALSE(last.nextLevelButton->activeSelf());
  // Called directly although its button is hidden: the method itself must refuse to pass level 5.
  last.NextLevel();
  EXPECT_EQ(engine.store().getInt(keys::kLevel), 5);
  EXPECT_FALSE(last.loading->activeSelf());
}

TEST_F(OverFixture, ShowsTheOutcomePanelOfTheStoredEnding) {
  struct Case {
    const char* outcome;
    const char* panel;
  } cases[] = {{"LevelComplete", "Canvas/Card/Complete"},
               {"TimeUp", "Canvas/Card/TimeUp"},
               {"LevelSkipped", "Canvas/Card/Skipped"}};
  // All three panels are checked for each outcome, so a panel left on beside the right one fails
  // too.
  for (const Case& c : cases) {
    engine.store().setString(keys::kGameOver, c.outcome);
    open();
    for (const char* panel : {"Canvas/Card/Complete", "Canvas/Card/TimeUp", "Canvas/Card/Skipped"})
      EXPECT_EQ(engine.scene().findPath(panel)->activeSelf(), std::string(panel) == c.panel)
          << c.outcome << " " << panel;
  }
}

}  // namespace
}  // namespace wb
