/*
 * Pins down the rules applied once a level is finished: the new money total, unlocking, the rating
 * prompt and whether another level follows. Each rule is called with plain numbers, so no engine
 * or fixture is needed.
 */
#include "results/ResultsRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace wb::resultsRules {
namespace {

TEST(ResultsRulesMoney, AddsEarningAndHoldsAtTheBoundInsteadOfWrapping) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(moneyAfter(1000, 350), 1350);
  EXPECT_EQ(moneyAfter(1000, 0), 1000);
  // The plain sum would pass the largest 32-bit value by 340, so the result stops at that value.
  EXPECT_EQ(moneyAfter(kMax - 10, 350), kMax);
  EXPECT_EQ(moneyAfter(kMax, kMax), kMax);
}

TEST(ResultsRulesUnlock, OnlyTheHighestOpenLevelOpensTheNext) {
  EXPECT_TRUE(unlocksNext(4, 4));
  EXPECT_FALSE(unlocksNext(7, 4));
  EXPECT_FALSE(unlocksNext(5, 2));
  EXPECT_TRUE(unlocksNext(20, 20));  // beyond the last level: the page must accept 21
}

TEST(ResultsRulesRate, EveryThirdLevelUntilRated) {
  for (int level : {3, 6, 9, 12}) EXPECT_TRUE(showRatePrompt(level, 0)) << level;
  for (int level : {1, 2, 4, 5, 7}) EXPECT_FALSE(showRatePrompt(level, 0)) << level;
  // Level 3 did prompt above with 0 as the second argument; a 1 there silences it.
  EXPECT_FALSE(showRatePrompt(3, 1));
}

TEST(ResultsRulesNext, EveryModeGoesOnToItsOwnNextLevelUntilItsLast) {
  struct Case {
    int mode, level, levelCount;
    bool next;
  };
  // The last rows hold the edges: level 12 of 10 is past the end, and modes 3 and -1 and level 0
  // are refused although a table of 10 would leave room.
  for (const Case c : {Case{0, 1, 20, true}, Case{0, 19, 20, true}, Case{0, 20, 20, false},
                       Case{0, 20, 30, false},  // the first mode stops at 20 whatever its table
                       Case{1, 1, 10, true}, Case{1, 9, 10, true}, Case{1, 10, 10, false},
                       Case{2, 9, 10, true}, Case{2, 10, 10, false}, Case{2, 12, 10, false},
                       Case{3, 1, 10, false}, Case{-1, 1, 10, false}, Case{1, 0, 10, false}})
    EXPECT_EQ(hasNextLevel(c.mode, c.level, c.levelCount), c.next)
        << "mode " << c.mode << ", level " << c.level << " of " << c.levelCount;
}

}  // namespace
}  // namespace wb::resultsRules
