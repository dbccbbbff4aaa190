/*
 * Drives the practice level from its first frame to one of two endings. Update watches the enemy
 * count and, once it runs out, sets ended_ and starts WaitLevelComplete; PlayerDied sets died_ and
 * starts a timed restart. Both check the two flags first, so only one ending starts, and only
 * once. The buttons set the time scale through press and then change panels or load a scene.
 */
#include "frontend/TutorialGameScript.h"

#include <string>

#include "foundation/AudioScript.h"
#include "foundation/SceneChecks.h"
#include "foundation/SceneFlow.h"
#include "foundation/SettingsTable.h"
#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "level/EnemySpawnScript.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/SaturatingAdd.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTransaction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace wb {

void TutorialGameScript::reflect(Reflection& r) {
  WB_REF(r, tutorialPlayerControls);
  WB_REF(r, playButton);
  WB_REF(r, joystickImg1);
  WB_REF(r, trackpadImg2);
  WB_REF(r, follwSignImg);
  WB_REF(r, joystickObj);
  WB_REF(r, levelCompleteDialogue);
  WB_REF(r, endAnimsImg);
  WB_REF(r, playerControlCanvas);
  WB_REF(r, playerCamera);
  WB_REF(r, headShotText);
  WB_REF(r, painFade);
  WB_REF(r, pauseBtn);
  WB_REF(r, pausePanel);
  WB_REF(r, loadingbar);
  WB_REF(r, loading);
  WB_REF(r, earningTxt);
  WB_REF(r, totalEarningTxt);
  WB_FIELD(r, totalEarning);
  WB_FIELD(r, musicPrefs);
  WB_FIELD(r, soundEffectsPrefs);
  WB_REF(r, levelCompleteClip);
  WB_REF(r, backgroundMusic);
  WB_REF(r, soundEffects);
  WB_FIELD(r, tutorialPrefs);
  WB_FIELD(r, restartAfterDeath);
  WB_OP(r, PauseButton);
  WB_OP(r, ResumeButton);
  WB_OP(r, MenuforPause);
  WB_OP(r, mainMenu);
  WB_OP(r, Restart);
  WB_OP(r, Next);
  WB_OP(r, PlayerDied);
}

void TutorialGameScript::Awake() {
  reportUnsetReferences(*this);
}

void TutorialGameScript::Start() {
  // Clears the mark on each visit, and only Next sets it again, so leaving through the pause menu
  // leaves the tutorial not done.
  store().setInt(keys::kTutorial, 0);
  // The reward is credited once, at completion: "Earning" left by an earlier level has already
  // been added by that level's results screen.
  musicPrefs = storedInt(store(), log(), keys::kMusic);
  soundEffectsPrefs = storedInt(store(), log(), keys::kSoundEffects);
  setActiveIfSet(endAnimsImg, false);
  // Update takes a count of 0 as the end, so the count is raised to 1 before this script's first
  // Update can read it.
  EnemySpawnScript::instance.call(log(), "TutorialGameScript: EnemySpawnScript",
                                  [](EnemySpawnScript& s) { s.enemyCount = 1; });
  setActiveIfSet(tutorialPlayerControls, true);
  setActiveIfSet(playButton, false);
  setActiveIfSet(pausePanel, false);
  // As with the menu's switches, a stored 0 means on, and another value keeps the object off.
  setActiveIfSet(backgroundMusic, musicPrefs == 0);
  setActiveIfSet(soundEffects, soundEffectsPrefs == 0);
}

void TutorialGameScript::Update() {
  if (ended_ || died_) return;
  EnemySpawnScript* spawn = EnemySpawnScript::instance.get();
  // With no spawn script there is no count to trust, so the tutorial carries on instead of ending.
  if (!spawn || spawn->enemyCount > 0) return;
  // Set before anything else, since the count stays at 0 on later frames: without the flag each of
  // them would start another completion routine and pay the reward again.
  ended_ = true;
  if (playerCamera) playerCamera->fieldOfView = levelEndFieldOfView(store(), log());
  engine().setTimeScale(kEndTimeScale);
  setActiveIfSet(playerControlCanvas, false);
  setActiveIfSet(joystickImg1, false);
  setActiveIfSet(endAnimsImg, true);
  startRoutine(WaitLevelComplete());
}

Routine TutorialGameScript::WaitLevelComplete() {
  // Real time, because the world is slowed: at scale 0.3 these 1.5 seconds cover 0.45 seconds of
  // game time, and a wait of 1.5 game seconds would take 5 real ones.
  co_await WaitRealSeconds{kEndRealSeconds};
  setActiveIfSet(playerControlCanvas, false);
  setActiveIfSet(levelCompleteClip, true);
  // The reward and the outcome are one change: a crash keeps all or none.
  StoreTransaction reward(store());
  store().setInt(keys::kEarning, kReward);
  // Adds to the stored total, not to the field, which may be out of date. With 1000 stored the
  // result is 1150; near the top of the range the sum stops at the limit instead of wrapping.
  totalEarning = saturatingAdd(storedInt(store(), log(), keys::kTotalEarning), kReward);
  store().setInt(keys::kTotalEarning, totalEarning);
  if (earningTxt) earningTxt->text = " $ " + std::to_string(kReward);
  // This reference is to an object, so its label has to be looked up. If either is absent only the
  // text is skipped; the money is already written.
  if (auto* total = totalEarningTxt ? totalEarningTxt->get<TextLabel>() : nullptr)
    total->text = "TOTAL $ " + std::to_string(totalEarning);
  setActiveIfSet(levelCompleteDialogue, true);
  engine().setTimeScale(0);
  // The transaction object is still in scope here, which is what ties the outcome to the money.
  // Closing its scope earlier would split them.
  store().setString(keys::kGameOver, outcome::kLevelComplete);
}

void TutorialGameScript::press(float timeScale) {
  engine().setTimeScale(timeScale);
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
}

void TutorialGameScript::PauseButton() {
  press(0);
  setActiveIfSet(pausePanel, true);
}

void TutorialGameScript::ResumeButton() {
  press(1);
  setActiveIfSet(pausePanel, false);
}

void TutorialGameScript::MenuforPause() {
  press(1);
  setActiveIfSet(pausePanel, false);
  setActiveIfSet(tutorialPlayerControls, false);
  // Cuts straight to the menu, while mainMenu shows the loading panel and its bar.
  loadNow(*this, sceneNames::kMainMenu);
}

void TutorialGameScript::mainMenu() {
  press(1);
  setActiveIfSet(pausePanel, false);
  setActiveIfSet(tutorialPlayerControls, false);
  setActiveIfSet(loading, true);
  startRoutine(loadWithProgress(*this, sceneNames::kMainMenu, loadingbar,
                                {.done = LoadOptions::Done::WaitOneSecond}));
}

void TutorialGameScript::Restart() {
  // The click and time scale stay out of beginRestart because the restart after a death shares it
  // without a button press.
  press(1);
  beginRestart();
}

void TutorialGameScript::beginRestart() {
  setActiveIfSet(pausePanel, false);
  setActiveIfSet(loading, true);
  setActiveIfSet(tutorialPlayerControls, false);
  startRoutine(loadWithProgress(*this, sceneNames::kTutorial, loadingbar));
}

void TutorialGameScript::PlayerDied() {
  // A death after the last target fell changes nothing: the completion goes on.
  if (ended_ || died_) return;
  died_ = true;
  setActiveIfSet(pausePanel, false);
  startRoutine(WaitRestartAfterDeath());
}

Routine TutorialGameScript::WaitRestartAfterDeath() {
  // Real time lets this wait finish even if the game is frozen; the scale goes back to 1 before
  // the reload.
  co_await WaitRealSeconds{restartAfterDeath};
  engine().setTimeScale(1);
  beginRestart();
}

void TutorialGameScript::Next() {
  press(1);
  setActiveIfSet(loading, true);
  store().setInt(keys::kTutorial, 1);
  startRoutine(loadWithProgress(*this, sceneNames::kMainMenu, loadingbar));
}

}  // namespace wb
