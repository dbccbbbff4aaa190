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

}  // namespace wb::resultsRules
