#pragma once

#include <string>

#include "bot/BotStep.h"
#include "bot/CombatPilot.h"

namespace wb {

// The bot in a gameplay scene: closes the help dialog, resumes a paused level, fights through
// the CombatPilot, prints the level's events (waves, kills, headshots, heals, the end, the
// earning and the money) and on the results screen moves on: Next after a win, Restart after
// a loss, up to three tries of the same level.
class LevelBot : public BotStep {
 public:
  explicit LevelBot(const BotProfile& profile = BotProfile::perfect()) {
    pilot_.setProfile(profile);
  }
  bool handles(const Scene& scene) const override;
  void enter(BotContext& bot) override;
  void tick(BotContext& bot) override;

 private:
  void reportChanges(BotContext& bot, const LevelManagerScript& manager);
  void onResults(BotContext& bot, const LevelManagerScript& manager);
  void moveOn(BotContext& bot, bool complete);

  CombatPilot pilot_;
  int mode_ = 0;
  int level_ = 0;
  bool resultsSeen_ = false;
  bool movedOn_ = false;
  int waveNo_ = 0;
  int kills_ = 0;
  int headshots_ = 0;
  int healChances_ = 0;
  float hitPoints_ = 0;
  double startedAt_ = 0;
  bool outOfAmmo_ = false;   // game time the level's scene started
  std::string failedLevel_;  // "mode/level" of the failures counted below
  int failures_ = 0;
};

}  // namespace wb
