/*
 * Pure decisions about a level, computed from the arguments and a scene-name table, so the callers
 * hold the state and may ask in any order.
 */
#include "level/LevelRules.h"

#include <cstdio>

#include "foundation/StoreKeys.h"
#include "platform/store/SaturatingAdd.h"

namespace wb::levelRules {

std::string countdownBeforeStart(float levelTime) {
  return " " + std::to_string(saturatingTrunc(levelTime)) + " Sec";
}

// For example, 59.9 shows as "59Sec", 60 as "1:00" and 125.7 as "2:05".
std::string countdownText(float secondsLeft) {
  const int whole = saturatingTrunc(secondsLeft);
  if (secondsLeft < 60) return std::to_string(whole) + "Sec";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d", whole / 60, whole % 60);
  return buf;
}

// A count of 2 here means one enemy remains once the death is counted.
WaveStep waveStep(int liveEnemies, bool levelComplete, float secondsLeft) {
  if (liveEnemies <= 2 && !levelComplete)
    return secondsLeft >= 10 ? WaveStep::NextWave : WaveStep::LogOnly;
  return WaveStep::HideBanner;
}

int healChancesAtStart(int healthUseCount, int level) {
  return level == 1 ? healthUseCount + 1 : healthUseCount;
}

bool healGranted(float hitPoints) {
  return !(hitPoints < 0 || hitPoints >= 80);
}

bool showHandPointer(int level, bool handPointerUsed, float hitPoints) {
  return level == 1 && !handPointerUsed && hitPoints <= 80;
}

// The lowest limit is tested first: 25 gives Critical, 25.5 Warning and 40.5 Normal.
HealthTint healthTint(float hitPoints) {
  if (hitPoints <= 25) return HealthTint::Critical;
  if (hitPoints <= 40) return HealthTint::Warning;
  return HealthTint::Normal;
}

std::string restartScene(int mode, const std::string& currentScene) {
  // The range test comes before the cast, which would turn a negative mode into a huge index.
  if (mode >= 0 && mode < 3) return sceneNames::kGameplayByMode[static_cast<std::size_t>(mode)];
  return currentScene;
}

bool nextLevelAllowed(int mode, int level, int highestLevelWithNext) {
  return mode == 0 && level <= highestLevelWithNext;
}

}  // namespace wb::levelRules
