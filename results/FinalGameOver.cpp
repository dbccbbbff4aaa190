/*
 * Settles a finished level and leaves it for another scene. Start does the settling in one pass:
 * it pays the earning, fills the text rows, then reads the stored outcome and hands over to
 * showFailure or showSuccess. Level, mode, money and unlock counts travel through the settings
 * store, while kills, headshots and score are read from the level's live script instances. The
 * buttons that leave turn the time scale back to 1, which Start had set to 0, and start a routine
 * that loads a scene with the progress bar.
 */
#include "results/FinalGameOver.h"

#include "foundation/AudioScript.h"
#include "foundation/SceneChecks.h"
#include "foundation/SceneFlow.h"
#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "level/EnemySpawnScript.h"
#include "level/LevelManagerScript.h"
#include "level/LevelRules.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTransaction.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "results/ResultsRules.h"

namespace wb {

void FinalGameOver::reflect(Reflection& r) {
  WB_REF(r, LevelFailed);
  WB_REF(r, levelComplete);
  WB_REF(r, loading);
  WB_REF(r, loadingbar);
  WB_REF(r, earningTxt);
  WB_REF(r, earningBar);
  WB_REF(r, totalEarningTxt);
  WB_REF(r, killedEnemyBar);
  WB_REF(r, killedEnemyText);
  WB_REF(r, headshotsBar);
  WB_REF(r, headshotsCountText);
  WB_REF(r, scoreBar);
  WB_REF(r, scoreText);
  WB_REF(r, rateUsdialog);
  WB_FIELD(r, totalEarning);
  WB_REF(r, Stars);
  WB_REF(r, levelManager);
  WB_REF(r, nextButton);
  WB_REF(r, lastLevelNote);
  WB_FIELD(r, rateUsLink);
  WB_OP(r, Restart);
  WB_OP(r, mainMenu);
  WB_OP(r, Next);
  WB_OP(r, Rateusnow);
  WB_OP(r, Rateuslater);
}

// A null object is passed over quietly because Awake has already checked the references; an object
// without a label is logged and play goes on.
void FinalGameOver::setText(SceneObject* object, const std::string& text) {
  if (!object) return;
  if (auto* label = object->getInChildren<TextLabel>(true))
    label->text = text;
  else
    log().line("FinalGameOver: \"" + object->name() + "\" has no text label");
}

void FinalGameOver::Awake() {
  reportUnsetReferences(*this);
}

void FinalGameOver::Start() {
  setActiveIfSet(levelManager, false);
  engine().setTimeScale(0);
  // The money, the unlock and the prompt record are one change: a crash keeps all or none.
  StoreTransaction rewards(store());
  // The transaction object lives until Start returns, so the unlock and prompt writes made inside
  // showSuccess fall within it as well.
  const int earning = storedInt(store(), log(), keys::kEarning);
  totalEarning = resultsRules::moneyAfter(storedInt(store(), log(), keys::kTotalEarning), earning);
  // Stored before the outcome is looked at, so a failed level pays its earning too: 500 held and
  // 120 earned becomes 620 either way.
  store().setInt(keys::kTotalEarning, totalEarning);
  setText(earningTxt, " $ " + std::to_string(earning));
  // Either instance may be null, and its figures then show as 0.
  const EnemySpawnScript* counter = EnemySpawnScript::instance.get();
  const LevelManagerScript* manager = LevelManagerScript::instance.get();
  setText(killedEnemyText, std::to_string(counter ? counter->killedEnemies : 0));
  setText(headshotsCountText, std::to_string(manager ? manager->headshotsCount : 0));
  setText(scoreText, std::to_string(manager ? manager->scorecount : 0));
  // A value that matches neither outcome leaves both panels as the scene had them, with the money
  // already paid.
  const std::string outcomeValue = store().getString(keys::kGameOver);
  if (outcomeValue == outcome::kLevelFailed)
    showFailure();
  else if (outcomeValue == outcome::kLevelComplete)
    showSuccess();
}

// Turns on the earning row alone; the kill, headshot and score rows are switched on only by
// showSuccess.
void FinalGameOver::showFailure() {
  if (const LevelManagerScript* m = LevelManagerScript::instance.get())
    setActiveIfSet(m->backgroundMusic, false);
  setActiveIfSet(earningBar, true);
  engine().setTimeScale(0);
  AudioScript::Play(log(), &AudioScript::playLevelFailedSound);
  setActiveIfSet(LevelFailed, true);
}

void FinalGameOver::showSuccess() {
  if (const LevelManagerScript* m = LevelManagerScript::instance.get())
    setActiveIfSet(m->backgroundMusic, false);
  setActiveIfSet(earningBar, true);
  setActiveIfSet(killedEnemyBar, true);
  setActiveIfSet(headshotsBar, true);
  setActiveIfSet(scoreBar, true);
  engine().setTimeScale(0);
  setActiveIfSet(Stars, true);
  AudioScript::Play(log(), &AudioScript::PlayLevelCompleteSound);
  const int level = storedInt(store(), log(), keys::kLevel);
  // Each mode opens its own page's next level; the first mode's count moves only in mode 0.
  const char* unlockKey = unlockKeyForMode(storedInt(store(), log(), keys::kMode));
  const int unlocked = storedInt(store(), log(), unlockKey);
  // With 5 unlocked, completing level 5 stores 6, while replaying level 3 leaves 5.
  if (resultsRules::unlocksNext(unlocked, level)) store().setInt(unlockKey, unlocked + 1);
  if (resultsRules::showRatePrompt(level, storedInt(store(), log(), keys::kRateUs))) {
    setActiveIfSet(rateUsdialog, true);
    store().setInt(keys::kRateus, 1);
  }
  // One answer drives both objects, so the button and the note are never asked to show together.
  const bool next = hasNextLevel();
  setActiveIfSet(nextButton, next);
  setActiveIfSet(lastLevelNote, !next);
  setActiveIfSet(levelComplete, true);
}

// Without a level manager the count is 0, which makes the answer false for every level.
bool FinalGameOver::hasNextLevel() const {
  const LevelManagerScript* manager = LevelManagerScript::instance.get();
  const int levelCount = manager ? static_cast<int>(manager->levels.size()) : 0;
  return resultsRules::hasNextLevel(storedInt(store(), log(), keys::kMode),
                                    storedInt(store(), log(), keys::kLevel), levelCount);
}

void FinalGameOver::Restart() {
  engine().setTimeScale(1);
  setActiveIfSet(loading, true);
  // The mode's own scene, not always the first mode's.
  startRoutine(
      Wait0(levelRules::restartScene(storedInt(store(), log(), keys::kMode), scene().name())));
}

void FinalGameOver::mainMenu() {
  engine().setTimeScale(1);
  setActiveIfSet(loading, true);
  startRoutine(WaitMainMenu());
}

void FinalGameOver::Next() {
  engine().setTimeScale(1);
  // Checked again here because Next is also registered as an operation, so a hidden button is not
  // the only guard.
  if (!hasNextLevel()) return;
  setActiveIfSet(loading, true);
  // Advanced before the load starts, 4 becoming 5; the mode stays, so the scene chosen below
  // belongs to the same mode.
  store().setInt(keys::kLevel, storedInt(store(), log(), keys::kLevel) + 1);
  startRoutine(Wait0(gameplaySceneForMode(storedInt(store(), log(), keys::kMode))));
}

void FinalGameOver::Rateusnow() {
  if (rateUsLink.empty())
    log().line("FinalGameOver: rateUsLink is not set, no store page to open");
  else
    engine().app().openUrl(rateUsLink);
  // Recorded even when there was no link to open, so the answer counts either way.
  store().setInt(keys::kRateUs, 1);
  setActiveIfSet(rateUsdialog, false);
}

void FinalGameOver::Rateuslater() {
  setActiveIfSet(rateUsdialog, false);
}

Routine FinalGameOver::Wait0(std::string sceneName) {
  return loadWithProgress(*this, std::move(sceneName), loadingbar,
                          {.done = LoadOptions::Done::SetScaleOne});
}

// Passes no load options, unlike Wait0, so the time scale of 1 comes from mainMenu.
Routine FinalGameOver::WaitMainMenu() {
  return loadWithProgress(*this, sceneNames::kMainMenu, loadingbar);
}

}  // namespace wb
