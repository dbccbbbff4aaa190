/*
 * Decides payouts, unlocks and prompts from its arguments alone, touching neither store nor
 * engine.
 */
#include "results/ResultsRules.h"

#include "platform/store/SaturatingAdd.h"

namespace wb::resultsRules {

std::int32_t moneyAfter(std::int32_t totalEarning, std::int32_t earning) {
  return saturatingAdd(totalEarning, earning);
}

bool unlocksNext(int unlockCount, int level) {
  return unlockCount == level;
}

bool showRatePrompt(int level, int rateUs) {
  return level % 3 == 0 && rateUs == 0;
}

bool hasNextLevel(int mode, int level, int levelCount) {
  constexpr int kLastLevelOfFirstMode = 20;
  if (mode < 0 || mode > 2 || level < 1) return false;
  if (mode == 0 && level >= kLastLevelOfFirstMode) return false;
  // With 10 rows, level 9 has a next one and level 10 does not.
  return level < levelCount;
}

}  // namespace wb::resultsRules
