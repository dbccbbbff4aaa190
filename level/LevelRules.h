#pragma once

#include <string>

namespace wb {

// The level session's rules as plain functions of state, so a table test can drive them.
namespace levelRules {

// The countdown display before counting starts: a blank, the whole seconds and " Sec".
std::string countdownBeforeStart(float levelTime);
// The countdown display while counting: below 60 the whole seconds and "Sec"; from 60 on
// minutes, a colon and two-digit seconds. Whole seconds are truncated toward zero.
std::string countdownText(float secondsLeft);

// What the kill report does before the counts change.
enum class WaveStep {
  NextWave,    // begin the next wave and log "WaveSpawned"
  LogOnly,     // too little time left for a wave: log "WaveSpawned" only
  HideBanner,  // hide the wave banner
};
// `liveEnemies` still includes the enemy that has just died.
WaveStep waveStep(int liveEnemies, bool levelComplete, float secondsLeft);

// Heal chances at the start of a level: the first level gives one more than its row.
int healChancesAtStart(int healthUseCount, int level);
// The heal button heals only a player between 0 and 80 hit points (80 itself excluded).
bool healGranted(float hitPoints);
// The hand-pointer hint points at the heal button on level 1 until the button is used.
bool showHandPointer(int level, bool handPointerUsed, float hitPoints);

// The look of the player's health text after a change of hit points.
enum class HealthTint { Normal, Warning, Critical };
HealthTint healthTint(float hitPoints);

// The scene a restart reloads: the mode's own gameplay scene, or the current scene when the
// stored mode names none.
std::string restartScene(int mode, const std::string& currentScene);
// Next-level buttons work only in the first mode and up to `highestLevelWithNext`.
bool nextLevelAllowed(int mode, int level, int highestLevelWithNext);

}  // namespace levelRules
}  // namespace wb
