/*
 * Runs the menu's buttons by turning scene objects on and off, and hands anything that takes time
 * to a routine. Start copies the stored switches into fields and onto the screen; after that the
 * fields are the working copy, and a toggle changes its field, redraws through showSwitch and
 * writes the store. The menu is left either by a delayed panel switch to the weapon screen or by a
 * progress load of the tutorial.
 */
#include "frontend/MainMenuScript.h"

#include "foundation/AudioScript.h"
#include "foundation/SceneChecks.h"
#include "foundation/SceneFlow.h"
#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "platform/runtime/AppServices.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace wb {

namespace {

constexpr double kPlaySeconds = 0.5;

void click(Log& log) {
  AudioScript::Play(log, &AudioScript::PlayClickSound);
}

}  // namespace

void MainMenuScript::reflect(Reflection& r) {
  WB_REF(r, MainMenuPanel);
  WB_REF(r, WeaponSelectionPanel);
  WB_REF(r, MMenuScript);
  WB_REF(r, WeaponSelectionScript);
  WB_REF(r, Loading);
  WB_REF(r, loadingbar);
  WB_REF(r, ExitDialogue);
  WB_REF(r, backgroundMusic);
  WB_REF(r, soundEffects);
  WB_REF(r, settingsDialogue);
  WB_FIELD(r, isMusicOn);
  WB_FIELD(r, tutorialPrefs);
  WB_REF(r, musicBtn);
  WB_REF(r, wCam);
  WB_REF(r, mCam);
  WB_FIELD(r, isSoundEffectsOn);
  WB_REF(r, soundEffectsBtn);
  WB_FIELD(r, musicSprites);
  WB_FIELD(r, soundEffectsSprites);
  WB_FIELD(r, rateUrl);
  WB_FIELD(r, moreGamesUrl);
  WB_OP(r, PlayButton);
  WB_OP(r, SettingsButton);
  WB_OP(r, SettingsCloseButton);
  WB_OP(r, MusicController);
  WB_OP(r, SoundEffectsController);
  WB_OP(r, RateUsButton);
  WB_OP(r, MoreAppsButton);
  WB_OP(r, YesButton);
  WB_OP(r, NoButton);
  WB_OP(r, TutorialButton);
}

void MainMenuScript::Awake() {
  reportUnsetReferences(*this);
}

// Values the scene gave the three stored fields are replaced here, so the store decides what the
// menu shows and plays from the first frame.
void MainMenuScript::Start() {
  tutorialPrefs = storedInt(store(), log(), keys::kTutorial);
  engine().setTimeScale(1);
  isMusicOn = storedInt(store(), log(), keys::kMusic);
  isSoundEffectsOn = storedInt(store(), log(), keys::kSoundEffects);
  showSwitch(isMusicOn, musicBtn, musicSprites, backgroundMusic);
  showSwitch(isSoundEffectsOn, soundEffectsBtn, soundEffectsSprites, soundEffects);
}

void MainMenuScript::Update() {
  // This only opens the dialog: letting go of the key leaves it showing, and NoButton is what
  // closes it.
  if (input().held(Key::Escape)) setActiveIfSet(ExitDialogue, true);
}

void MainMenuScript::showSwitch(int value, Button* button, const std::array<Sprite, 2>& sprites,
                                SceneObject* soundObject) {
  // The field names read the other way round: 0 is on. Picture and sound both follow this one
  // test, so they cannot disagree: 0 gives sprite 0 and an active sound object, while 1, or
  // another nonzero value, gives sprite 1 and an inactive one.
  const bool on = value == 0;
  if (button && button->targetGraphic) button->targetGraphic->sprite = sprites[on ? 0 : 1];
  setActiveIfSet(soundObject, on);
}

void MainMenuScript::MusicController() {
  // Any nonzero value goes to 0, so the field holds 0 or 1 after a press even if the store held
  // something else.
  isMusicOn = isMusicOn != 0 ? 0 : 1;
  showSwitch(isMusicOn, musicBtn, musicSprites, backgroundMusic);
  store().setInt(keys::kMusic, isMusicOn);
}

void MainMenuScript::SoundEffectsController() {
  isSoundEffectsOn = isSoundEffectsOn != 0 ? 0 : 1;
  showSwitch(isSoundEffectsOn, soundEffectsBtn, soundEffectsSprites, soundEffects);
  store().setInt(keys::kSoundEffects, isSoundEffectsOn);
}

void MainMenuScript::PlayButton() {
  click(log());
  startRoutine(WaitForPlay());
}

Routine MainMenuScript::WaitForPlay() {
  // The weapon screen's entries stand ahead of the menu's own, so the next screen is listed to
  // come on before this one goes off.
  return panelSwitch(*this, SwitchWait::realSeconds(kPlaySeconds),
                     {{WeaponSelectionPanel, true},
                      {WeaponSelectionScript, true},
                      {MainMenuPanel, false},
                      {MMenuScript, false}});
}

void MainMenuScript::SettingsButton() {
  click(log());
  setActiveIfSet(settingsDialogue, true);
}

void MainMenuScript::SettingsCloseButton() {
  click(log());
  setActiveIfSet(settingsDialogue, false);
}

void MainMenuScript::openLink(const std::string& url) {
  click(log());
  // The click has already sounded, so the button still answers when no link is set; the log line
  // is then the only other sign.
  if (url.empty()) {
    log().line("MainMenuScript: store link is not set, nothing to open");
    return;
  }
  engine().app().openUrl(url);
}

void MainMenuScript::RateUsButton() {
  openLink(rateUrl);
}

void MainMenuScript::MoreAppsButton() {
  openLink(moreGamesUrl);
}

void MainMenuScript::YesButton() {
  engine().app().quit();
}

void MainMenuScript::NoButton() {
  click(log());
  setActiveIfSet(ExitDialogue, false);
}

void MainMenuScript::TutorialButton() {
  click(log());
  setActiveIfSet(Loading, true);
  WaitforTutorial();
}

void MainMenuScript::WaitforTutorial() {
  // Deactivating this behaviour's own object ends the routines it runs, so the load starts
  // first; once started, the engine finishes it and the tutorial replaces the menu.
  startRoutine(loadWithProgress(*this, sceneNames::kTutorial, loadingbar));
  setActiveIfSet(MainMenuPanel, false);
  setActiveIfSet(MMenuScript, false);
}

}  // namespace wb
