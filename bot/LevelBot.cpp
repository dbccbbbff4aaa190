/*
 * Drives a gameplay scene from tick(), which picks one course a call: end the run on the level
 * error dialog, leave the results, close the help or pause dialog, or hand the frame to the pilot.
 * enter() has to come first in each scene, as it sets the baselines that reportChanges() compares
 * with the level's counters to print changes. Once the results have started, onResults() prints
 * the summary a single time and moveOn() ends the run, restarts or goes to another level. From
 * then on movedOn_ keeps tick() idle until the next enter().
 */
#include "bot/LevelBot.h"

#include <cstdio>

#include "bot/Autoplay.h"
#include "foundation/StoreKeys.h"
#include "level/EnemySpawnScript.h"
#include "level/LevelManagerScript.h"
#include "level/LevelRules.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/TextLabel.h"
#include "results/FinalGameOver.h"

namespace wb {
namespace {

constexpr int kTriesPerLevel = 3;
const std::string kResults = "ResultsCanvas/GameOverScript";

// Rounds to the nearest whole number for values of zero and above, since the cast drops the
// fraction: 49.5 becomes 50, 49.4 becomes 49.
std::string fixed(float v) {
  return std::to_string(static_cast<int>(v + 0.5f));
}

}  // namespace

bool LevelBot::handles(const Scene& scene) const {
  for (const char* name : sceneNames::kGameplayByMode)
    if (scene.name() == name) return true;
  return false;
}

// failures_ and failedLevel_ are left out of the reset on purpose: the tries of a level are
// counted across scene entries.
void LevelBot::enter(BotContext& bot) {
  pilot_.reset();
  mode_ = bot.engine().store().getInt(keys::kMode);
  level_ = bot.engine().store().getInt(keys::kLevel);
  resultsSeen_ = movedOn_ = false;
  // Starting at 1 means the first wave is not announced; the first event is for wave 2.
  waveNo_ = 1;
  kills_ = headshots_ = 0;
  // -1 means no count is known yet, which keeps the first reading from being printed as a heal or
  // a pick-up.
  healChances_ = -1;
  hitPoints_ = 0;
  startedAt_ = bot.engine().time().time;
  outOfAmmo_ = false;
  bot.event("level " + std::to_string(level_) + " of mode " + std::to_string(mode_));
}

void LevelBot::reportChanges(BotContext& bot, const LevelManagerScript& m) {
  if (m.waveNo > waveNo_) bot.event("wave " + std::to_string(m.waveNo));
  waveNo_ = std::max(waveNo_, m.waveNo);
  if (const EnemySpawnScript* counter = EnemySpawnScript::instance.get()) {
    // Catches up one event at a time: with kills_ at 1 and the counter at 3, it prints kill 2 and
    // kill 3.
    for (; kills_ < counter->killedEnemies; ++kills_)
      bot.event("kill " + std::to_string(kills_ + 1));
  }
  for (; headshots_ < m.headshotsCount; ++headshots_)
    bot.event("headshot " + std::to_string(headshots_ + 1) + " (+50)");
  const FpsPlayer* player = bot.engine().scene().findFirst<FpsPlayer>(true);
  const float hp = player ? player->hitPoints : 0;
  // hitPoints_ still holds the value of the previous look here, which gives the "before" figure of
  // a heal, so it may be overwritten only after this test.
  if (healChances_ >= 0 && m.healChances < healChances_)
    bot.event("heal: " + fixed(hitPoints_) + " -> " + fixed(hp) + " hit points, " +
              std::to_string(m.healChances) + " chance(s) left");
  else if (healChances_ >= 0 && m.healChances > healChances_)
    bot.event("pick-up: " + std::to_string(m.healChances) + " heal chance(s)");
  // The baseline moves only while the session runs, so changes to the count outside it are not
  // taken over.
  if (m.sessionRunning()) healChances_ = m.healChances;
  hitPoints_ = hp;
  const WeaponManager* weapons = bot.engine().scene().findFirst<WeaponManager>();
  const Weapon* gun = weapons ? weapons->current() : nullptr;
  // Magazine and reserve count together, so a gun that just needs a reload is not dry, and neither
  // is having no gun. The event comes on the change to dry, and again only after ammunition was
  // found in between.
  const bool dry = gun && gun->ammoInMagazine + gun->reserveAmmo == 0;
  if (dry && !outOfAmmo_) bot.event("out of ammunition");
  outOfAmmo_ = dry;
}

void LevelBot::onResults(BotContext& bot, const LevelManagerScript& m) {
  resultsSeen_ = true;
  SettingsStore& store = bot.engine().store();
  const bool complete = store.getString(keys::kGameOver) == outcome::kLevelComplete;
  const EnemySpawnScript* counter = EnemySpawnScript::instance.get();
  const FpsPlayer* player = bot.engine().scene().findFirst<FpsPlayer>(true);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", bot.engine().time().time - startedAt_);
  bot.event("level " + std::to_string(level_) + (complete ? " complete" : " failed") + ": score " +
            std::to_string(m.scorecount) + ", kills " +
            std::to_string(counter ? counter->killedEnemies : 0) + ", headshots " +
            std::to_string(m.headshotsCount) + ", health " +
            fixed(player ? std::max(0.0f, player->hitPoints) : 0) + ", " + seconds + " s");
  const FinalGameOver* results = bot.engine().scene().findFirst<FinalGameOver>(true);
  // The label on the results screen is preferred; without one, the amount comes from the store.
  const TextLabel* earning = results && results->earningTxt
                                 ? results->earningTxt->getInChildren<TextLabel>(true)
                                 : nullptr;
  bot.event("earning" +
            (earning ? earning->text : " $ " + std::to_string(store.getInt(keys::kEarning))));
  bot.event("money $ " + std::to_string(store.getInt(keys::kTotalEarning)));
}

void LevelBot::moveOn(BotContext& bot, bool complete) {
  // The dialog is dismissed before movedOn_ is set, so that tick() calls in here again and the
  // real choice is made once it is gone.
  if (bot.isActive(kResults + "/RateUsDialog")) {
    bot.tap(kResults + "/RateUsDialog/Card/Later");
    return;  // the next look moves on
  }
  movedOn_ = true;
  const std::string where = std::to_string(mode_) + "/" + std::to_string(level_);
  if (!complete) {
    // Only failures of the same mode and level add up. Failures 1 and 2 lead to Restart, the third
    // ends the run with code 2; failing a different level starts again at 1.
    failures_ = failedLevel_ == where ? failures_ + 1 : 1;
    failedLevel_ = where;
    if (failures_ >= kTriesPerLevel) {
      bot.finish(2, "cannot go on: level " + std::to_string(level_) + " failed " +
                        std::to_string(failures_) + " times");
      return;
    }
    bot.tap(kResults + "/Card/LevelFailed/Restart");
    return;
  }
  failures_ = 0;
  // Only wins reach this line, so failed tries do not count toward the number of levels asked for.
  ++bot.levelsPlayed;
  if (bot.levelsPlayed >= bot.options().levels) {
    bot.finish(0, "done: " + std::to_string(bot.levelsPlayed) + " level(s) finished");
    return;
  }
  if (!bot.nextLevelThroughMenus && levelRules::nextLevelAllowed(mode_, level_, 19))
    bot.tap(kResults + "/Card/LevelComplete/Next");
  else
    bot.roadToLevel(mode_, level_ + 1);
}

void LevelBot::tick(BotContext& bot) {
  LevelManagerScript* m = LevelManagerScript::instance.get();
  if (!m || movedOn_) return;
  if (m->levelErrorDialogue && m->levelErrorDialogue->activeInHierarchy()) {
    const TextLabel* why = m->levelErrorText;
    bot.finish(5, "no way forward: " + (why ? why->text : std::string("level not available")));
    return;
  }
  // Runs ahead of the results check so that the last kills and headshots are printed before the
  // summary.
  reportChanges(bot, *m);
  const FinalGameOver* results = bot.engine().scene().findFirst<FinalGameOver>();
  if (results && results->started()) {
    if (!resultsSeen_) onResults(bot, *m);
    moveOn(bot, bot.engine().store().getString(keys::kGameOver) == outcome::kLevelComplete);
    return;
  }
  if (m->HelpDialogue && m->HelpDialogue->activeInHierarchy()) {
    bot.tap(m->HelpDialogue->path() + "/Card/OK");
    return;
  }
  if (m->pausePanel && m->pausePanel->activeInHierarchy()) {
    bot.tap(m->pausePanel->path() + "/Card/Resume");
    return;
  }
  pilot_.tick(bot, *m);
}

}  // namespace wb
