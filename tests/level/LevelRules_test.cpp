/*
 * Checks the level's rules as plain functions, with no engine or scene: countdown texts, the wave
 * decision after a kill, heal limits, health tints and scene navigation. Most inputs sit on a
 * limit or just beside it, because that is where a changed comparison would show.
 */
#include "level/LevelRules.h"

#include <gtest/gtest.h>

namespace wb::levelRules {
namespace {

TEST(LevelRulesCountdown, BeforeStartShowsBlankWholeSecondsAndSpacedSec) {
  // The fraction is cut off, not rounded, and this form never turns into minutes: 120 stays " 120
  // Sec".
  EXPECT_EQ(countdownBeforeStart(45.7f), " 45 Sec");
  EXPECT_EQ(countdownBeforeStart(120), " 120 Sec");
  EXPECT_EQ(countdownBeforeStart(125), " 125 Sec");
}

// Whole seconds are taken first and then split: 124.98 becomes 124, which is 2 * 60 + 4, so
// "2:04". Huge times are limited to the int range before the split: 2147483647 is 35791394 * 60 +
// 7. The lower limit is below sixty and so keeps the seconds form.
TEST(LevelRulesCountdown, CountingShowsSecondsBelowSixtyAndMinutesFromSixty) {
  const struct {
    float seconds;
    const char* text;
  } table[] = {
      {45.69f, "45Sec"},
      {44.99f, "44Sec"},
      {59.99f, "59Sec"},
      {0.4f, "0Sec"},
      {-0.01f, "0Sec"},  // the frame the countdown passes zero
      {60, "1:00"},
      {124.98f, "2:04"},
      {125, "2:05"},
      {3599.5f, "59:59"},
      // A time no level can have stays a plain number instead of an undefined cast.
      {1e30f, "35791394:07"},
      {-1e30f, "-2147483648Sec"},
  };
  for (const auto& row : table) EXPECT_EQ(countdownText(row.seconds), row.text) << row.seconds;
}

// Completion comes first, so two alive with 60 s left still only hides the banner. Next comes the
// live count, where three or more hide it too, and last the time, where less than 10 s only logs.
TEST(LevelRulesWave, KillStartsWaveOnlyWithTwoOrFewerAliveAndTenSecondsLeft) {
  const struct {
    int alive;
    bool complete;
    float left;
    WaveStep step;
  } table[] = {
      {3, false, 60, WaveStep::HideBanner}, {2, false, 60, WaveStep::NextWave},
      {1, false, 10, WaveStep::NextWave},   {2, false, 9.9f, WaveStep::LogOnly},
      {0, false, -1, WaveStep::LogOnly},    {2, true, 60, WaveStep::HideBanner},
      {9, true, 60, WaveStep::HideBanner},
  };
  for (const auto& row : table)
    EXPECT_EQ(waveStep(row.alive, row.complete, row.left), row.step)
        << row.alive << " alive, complete " << row.complete << ", " << row.left << " s";
}

TEST(LevelRulesHeal, FirstLevelGivesOneMoreChance) {
  // Level 1 adds one to the given chances, even to none; level 2 returns them unchanged.
  EXPECT_EQ(healChancesAtStart(2, 1), 3);
  EXPECT_EQ(healChancesAtStart(2, 2), 2);
  EXPECT_EQ(healChancesAtStart(0, 1), 1);
}

TEST(LevelRulesHeal, HealGrantedBelowEightyHitPointsOnly) {
  EXPECT_TRUE(healGranted(30));
  EXPECT_TRUE(healGranted(79.9f));
  EXPECT_TRUE(healGranted(0));
  EXPECT_FALSE(healGranted(80));
  EXPECT_FALSE(healGranted(100));
  // The granted range starts at 0 and stops just short of 80, so negative hit points are refused
  // as well.
  EXPECT_FALSE(healGranted(-1));
}

TEST(LevelRulesHeal, HandPointerOnlyOnLevelOneAtEightyOrLessUntilUsed) {
  // This limit includes 80, while healGranted stops just below it.
  EXPECT_TRUE(showHandPointer(1, false, 80));
  EXPECT_FALSE(showHandPointer(1, false, 80.1f));
  EXPECT_FALSE(showHandPointer(1, true, 10));
  EXPECT_FALSE(showHandPointer(2, false, 10));
}

TEST(LevelRulesHeal, HealthTintThresholds) {
  // Each limit belongs to the more severe tint: 25 is still critical and 40 still a warning.
  EXPECT_EQ(healthTint(25), HealthTint::Critical);
  EXPECT_EQ(healthTint(25.1f), HealthTint::Warning);
  EXPECT_EQ(healthTint(40), HealthTint::Warning);
  EXPECT_EQ(healthTint(40.1f), HealthTint::Normal);
}

TEST(LevelRulesNavigation, RestartReloadsTheModesOwnScene) {
  EXPECT_EQ(restartScene(0, "GamePlay 4"), "GamePlay 4");
  EXPECT_EQ(restartScene(1, "GamePlay 1"), "GamePlay 1");
  EXPECT_EQ(restartScene(2, "GamePlay 2"), "GamePlay 2");
  // A mode outside 0 to 2 has no scene of its own, so the scene name passed in comes back.
  EXPECT_EQ(restartScene(7, "GamePlay 1"), "GamePlay 1");
  EXPECT_EQ(restartScene(-1, "GamePlay 2"), "GamePlay 2");
}

TEST(LevelRulesNavigation, NextOnlyInFirstModeUpToTheLimit) {
  // The limit itself still passes: 9 of 9 is allowed and 10 of 9 is not. Modes 1 and 2 are refused
  // even at level 1.
  EXPECT_TRUE(nextLevelAllowed(0, 9, 9));
  EXPECT_FALSE(nextLevelAllowed(0, 10, 9));
  EXPECT_TRUE(nextLevelAllowed(0, 19, 19));
  EXPECT_FALSE(nextLevelAllowed(0, 20, 19));
  EXPECT_FALSE(nextLevelAllowed(1, 1, 19));
  EXPECT_FALSE(nextLevelAllowed(2, 1, 9));
}

}  // namespace
}  // namespace wb::levelRules
