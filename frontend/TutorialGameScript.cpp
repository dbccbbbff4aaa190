#include "frontend/TutorialGameScript.h"

#include <string>

#include "foundation/AudioScript.h"
#include "foundation/SceneChecks.h"
#include "foundation/SceneFlow.h"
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
  r.ref("tutorialPlayerControls", tutorialPlayerControls);
  r.ref("playButton", playButton);
  r.ref("joystickImg1", joystickImg1);
  r.ref("trackpadImg2", trackpadImg2);
  r.ref("follwSignImg", follwSignImg);
  r.ref("joystickObj", joystickObj);
  r.ref("levelCompleteDialogue", levelCompleteDialogue);
  r.ref("endAnimsImg", endAnimsImg);
  r.ref("playerControlCanvas", playerControlCanvas);
  r.ref("playerCamera", playerCamera);
  r.ref("headShotText", headShotText);
  r.ref("painFade", painFade);
  r.ref("pauseBtn", pauseBtn);
  r.ref("pausePanel", pausePanel);
  r.ref("loadingbar", loadingbar);
  r.ref("loading", loading);
  r.ref("earningTxt", earningTxt);
  r.ref("totalEarningTxt", totalEarningTxt);
  r.field("totalEarning", totalEarning);
  r.field("musicPrefs", musicPrefs);
  r.field("soundEffectsPrefs", soundEffectsPrefs);
  r.ref("levelCompleteClip", levelCompleteClip);
  r.ref("backgroundMusic", backgroundMusic);
  r.ref("soundEffects", soundEffects);
  r.field("tutorialPrefs", tutorialPrefs);
  r.field("restartAfterDeath", restartAfterDeath);
  r.op("PauseButton", [this] { PauseButton(); });
  r.op("ResumeButton", [this] { ResumeButton(); });
  r.op("MenuforPause", [this] { MenuforPause(); });
  r.op("mainMenu", [this] { mainMenu(); });
  r.op("Restart", [this] { Restart(); });
  r.op("Next", [this] { Next(); });
  r.op("PlayerDied", [this] { PlayerDied(); });
}

void TutorialGameScript::Awake() {
  reportUnsetReferences(*this);
}

void TutorialGameScript::Start() {
  store().setInt(keys::kTutorial, 0);
  // The reward is credited once, at completion: "Earning" left by an earlier level has already
  // been added by that level's results screen.
  musicPrefs = storedInt(store(), log(), keys::kMusic);
  soundEffectsPrefs = storedInt(store(), log(), keys::kSoundEffects);
  setActiveIfSet(endAnimsImg, false);
  EnemySpawnScript::instance.call(log(), "TutorialGameScript: EnemySpawnScript",
                                  [](EnemySpawnScript& s) { s.enemyCount = 1; });
  setActiveIfSet(tutorialPlayerControls, true);
  setActiveIfSet(playButton, false);
  setActiveIfSet(pausePanel, false);
  setActiveIfSet(backgroundMusic, musicPrefs == 0);
  setActiveIfSet(soundEffects, soundEffectsPrefs == 0);
}

void TutorialGameScript::Update() {
  if (ended_ || died_) return;
  EnemySpawnScript* spawn = EnemySpawnScript::instance.get();
  if (!spawn || spawn->enemyCount > 0) return;
  ended_ = true;
  if (playerCamera) playerCamera->fieldOfView = kEndFieldOfView;
  engine().setTimeScale(kEndTimeScale);
  setActiveIfSet(playerControlCanvas, false);
  setActiveIfSet(joystickImg1, false);
  setActiveIfSet(endAnimsImg, true);
  startRoutine(WaitLevelComplete());
}

Routine TutorialGameScript::WaitLevelComplete() {
  co_await WaitRealSeconds{kEndRealSeconds};
  setActiveIfSet(playerControlCanvas, false);
  setActiveIfSet(levelCompleteClip, true);
  // The reward and the outcome are one change: a crash keeps all or none.
  StoreTransaction reward(store());
  store().setInt(keys::kEarning, kReward);
  totalEarning = saturatingAdd(storedInt(store(), log(), keys::kTotalEarning), kReward);
  store().setInt(keys::kTotalEarning, totalEarning);
  if (earningTxt) earningTxt->text = " $ " + std::to_string(kReward);
  if (auto* total = totalEarningTxt ? totalEarningTxt->get<TextLabel>() : nullptr)
    total->text = "TOTAL $ " + std::to_string(totalEarning);
  setActiveIfSet(levelCompleteDialogue, true);
  engine().setTimeScale(0);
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
