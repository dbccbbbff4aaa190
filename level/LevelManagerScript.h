#pragma once

#include <string>
#include <vector>

#include "level/LevelsData.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/InstanceSlot.h"
#include "platform/runtime/Template.h"

namespace wb {

class Button;
class Camera;
class FpsPlayer;
class Slider;
class TextLabel;
class WaypointGroup;

// One play of one level in a gameplay scene. On its first frame it reads the mode, level and
// settings, takes the level's row of its table, places the player at a random spawn point and
// begins the first wave; every frame it refreshes the HUD, runs the countdown (holding the
// game-time scale at 0 while paused, 1 otherwise) and completes the level once time is up and
// no enemy is alive. It also owns the pause, restart, menu and next-level buttons and the two
// ways a level ends. Times are seconds of game time; counts are whole numbers. The scene sets
// every reference; the manager never creates or destroys objects except the wave's enemies.
class LevelManagerScript : public Behaviour {
 public:
  std::vector<LevelsData> levels;
  int levelPrefs = 0;
  std::vector<Template> instantiateEnemy;
  Button* pauseBtn = nullptr;
  SceneObject* pausePanel = nullptr;
  SceneObject* enemyScoreText = nullptr;
  SceneObject* headShotText = nullptr;
  static inline InstanceSlot<LevelManagerScript> instance;
  int weaponPrefs = 0;
  std::vector<WaypointGroup*> wayPoints;
  WaypointGroup* waypoint = nullptr;
  int modePrefs = 0;
  int musicPrefs = 0;
  int soundEffectsPrefs = 0;
  SceneObject* painFade = nullptr;
  SceneObject* HelpDialogue = nullptr;
  SceneObject* endAnimsImg = nullptr;
  SceneObject* playerControlCanvas = nullptr;
  SceneObject* playerButtonsControls = nullptr;
  SceneObject* levelCompleteDialogue = nullptr;
  SceneObject* levelFailedDialogue = nullptr;
  Camera* playerCamera = nullptr;
  Slider* loadingbar = nullptr;
  SceneObject* loading = nullptr;
  SceneObject* gameOverScript = nullptr;
  SceneObject* cutScene = nullptr;
  bool levelcomplete = false;
  SceneObject* healButton = nullptr;
  SceneObject* SkipButton = nullptr;
  SceneObject* backgroundMusic = nullptr;
  SceneObject* soundEffects = nullptr;
  int healChances = 0;
  TextLabel* healChanceText = nullptr;
  int rIndx = 0;
  std::vector<SceneObject*> spawnPoints;
  SceneObject* fpsPlayer = nullptr;
  SceneObject* victoryText = nullptr;
  TextLabel* timeRemaning = nullptr;
  bool istart = false;
  bool ispaused = false;
  float mytime = 0;
  int waveNo = 0;
  TextLabel* waveNoText = nullptr;
  TextLabel* WavesText = nullptr;
  float startWait = 0;
  int headshotsCount = 0;
  int scorecount = 0;
  TextLabel* ScoreText = nullptr;
  bool isStop = false;
  SceneObject* handPointer = nullptr;
  bool ishandPointer = false;

  // Shown instead of a level when "Level" has no row in `levels`; its text says why and its
  // button leads back to the main menu through Menu.
  SceneObject* levelErrorDialogue = nullptr;
  TextLabel* levelErrorText = nullptr;
  // Problems met while the scene's level table was read, shown with the error above.
  std::string levelTableErrors;

  LevelManagerScript() { instance.set(this); }
  const char* className() const override { return "LevelManagerScript"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

  void TimeCalculation();
  void TimeOver();
  void HelpOKButton();
  void HealPlayer();
  void HideHeadShotText();
  void StartWave();
  void NextWave();
  void PauseButton();
  void ResumeButton();
  void RestartBtn();
  void Menu();
  void Next();
  void LevelFailed();

  // The level's row; nullptr when "Level" lies outside the table.
  const LevelsData* currentRow() const;
  // True once the first frame found a playable row and began the session.
  bool sessionRunning() const { return sessionRunning_; }

 private:
  Routine SpawnWave();
  Routine WaitLevelComplete();
  Routine WaitLevelFailed();
  Routine Wait0(std::string scene);
  Routine WaitMainMenu();
  void showLevelError();
  void placePlayer();
  FpsPlayer* player() const;
  void sceneFault(const std::string& what);

  bool sessionRunning_ = false;
  bool sceneFaultReported_ = false;
};

}  // namespace wb
