#pragma once

#include <cstdint>

namespace wb {

// The results screen's rules as plain functions of stored values.
namespace resultsRules {

// The money after a level: the earning added to the total, held at the 32-bit bounds.
std::int32_t moneyAfter(std::int32_t totalEarning, std::int32_t earning);
// A completed level opens the next one only when it was the highest open level.
bool unlocksNext(int unlockCount, int level);
// Every third level asks for a rating until the player has said yes once.
bool showRatePrompt(int level, int rateUs);
// Whether the results screen's Next has a level to go to: one more row in the mode's level
// table (`levelCount` rows), and in the first mode no further than level 20.
bool hasNextLevel(int mode, int level, int levelCount);

}  // namespace resultsRules
}  // namespace wb
