#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/InstanceSlot.h"

namespace wb {

class Button;
class Camera;
class SceneObject;
class Slider;
class TextLabel;

// The practice level: the player, the kit's enemies placed in the scene, on-screen controls
// with hints, a pause menu and a completion dialog. There is no countdown, no wave and no
// failure. The tutorial ends the first frame the live enemy count (EnemySpawnScript) is 0 or
// less: the view widens (65 to 90 degrees at the default field of view), the world runs at 0.3
// speed for 1.5 real seconds, then the completion dialog shows, the game freezes, and the
// tutorial's reward of 150 is stored as "Earning" and added once to "TotalEarning". Leaving by
// Next marks the tutorial done ("Tutorial" = 1); its first frame writes 0. Dying is no failure
// either: once the kit's fade to black has run its `restartAfterDeath` real seconds, the
// tutorial starts again.
class TutorialGameScript : public Behaviour {
 public:
  static constexpr int kReward = 150;
  static constexpr float kEndTimeScale = 0.3f;
  static constexpr double kEndRealSeconds = 1.5;

  SceneObject* tutorialPlayerControls = nullptr;
  SceneObject* playButton = nullptr;
  SceneObject* joystickImg1 = nullptr;
  SceneObject* trackpadImg2 = nullptr;
  SceneObject* follwSignImg = nullptr;
  SceneObject* joystickObj = nullptr;
  static inline InstanceSlot<TutorialGameScript> instance;
  SceneObject* levelCompleteDialogue = nullptr;
  SceneObject* endAnimsImg = nullptr;
  SceneObject* playerControlCanvas = nullptr;
  Camera* playerCamera = nullptr;
  SceneObject* headShotText = nullptr;
  SceneObject* painFade = nullptr;
  Button* pauseBtn = nullptr;
  SceneObject* pausePanel = nullptr;
  Slider* loadingbar = nullptr;
  SceneObject* loading = nullptr;
  TextLabel* earningTxt = nullptr;
  SceneObject* totalEarningTxt = nullptr;  // shows the money after the reward
  int totalEarning = 0;
  int musicPrefs = 0;
  int soundEffectsPrefs = 0;
  SceneObject* levelCompleteClip = nullptr;
  SceneObject* backgroundMusic = nullptr;
  SceneObject* soundEffects = nullptr;
  int tutorialPrefs = 0;
  float restartAfterDeath = 3;  // real seconds: the length of the kit's fade to black

  TutorialGameScript() { instance.set(this); }
  const char* className() const override { return "TutorialGameScript"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void PauseButton();
  void ResumeButton();
  void MenuforPause();
  void mainMenu();
  void Restart();
  void Next();
  // The kit's death report in this scene.
  void PlayerDied();

  // The end step has run or the player has died: the pause stays shut.
  bool ending() const { return ended_ || died_; }

 private:
  Routine WaitLevelComplete();
  Routine WaitRestartAfterDeath();
  // Every button: the game-time scale first, then the click.
  void press(float timeScale);
  // Hides the menus and controls behind the loading panel and reloads "Tutorial".
  void beginRestart();

  bool ended_ = false;
  bool died_ = false;
};

}  // namespace wb
