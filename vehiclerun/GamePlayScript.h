#pragma once

#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/InstanceSlot.h"

namespace wb {

class RunCountdown;
class SceneObject;
class TextLabel;

// The controller of a timed vehicle run. On its first frame it activates the vehicle chosen in
// the shop ("Vehicle", counted from 1, into `BicycleList`) at the exact pose carried by the
// first child of the chosen level's start point ("Level", counted from 1, into the children of
// `loaderspawnobj`), and shows the run's time `mytime` (seconds) and points once. Its own
// object follows the vehicle's position every frame (the chase camera hangs under it). It ends
// the run as completed (`LevelComplete`, from the finish line), timed out (`TimeOver`, from the
// run's countdown) or skipped, writing "Earning", "Time", "GameOver" and the seconds the clock
// still showed ("RunTimeLeft") and changing to "Game Over" at once. A stored vehicle or level
// outside the scene's lists falls back to the first one with a log line, so a run started without
// the shop still drives.
class GamePlayScript : public Behaviour {
 public:
  static inline InstanceSlot<GamePlayScript> instance;

  SceneObject* pauseMenu = nullptr;
  SceneObject* Vehicle = nullptr;
  SceneObject* target = nullptr;
  SceneObject* CameraTarget = nullptr;
  bool isPause = false;
  bool gameOver = false;
  int cameraPosition = 0;
  bool startPosition = false;
  bool endPosition = false;
  float mytime = 0;
  float timeBarValue = 0;
  float totalTime = 0;
  int earning = 0;
  TextLabel* timeRemaning = nullptr;
  SoundClip click{"click", {}, 44100};
  bool isLevelSeven = false;
  SceneObject* Loading = nullptr;
  std::vector<SceneObject*> Spawnpoints;
  SceneObject* loaderspawnobj = nullptr;
  SceneObject* Loader = nullptr;
  std::vector<SceneObject*> BicycleList;
  int levelpref = 0;
  bool istart = false;
  bool checktime = false;
  SceneObject* skipintrobtn = nullptr;
  TextLabel* scoreshow = nullptr;
  int scoress = 0;
  TextLabel* totalpoints = nullptr;
  SceneObject* controllerButtonsPanel = nullptr;
  SceneObject* ObjectiveDialog = nullptr;
  // The run's countdown; a completed run stores what it still showed for the end card.
  RunCountdown* clock = nullptr;

  const char* className() const override { return "GamePlayScript"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void PauseButton();
  void resumeFunction();
  void restart();
  void Menu();
  void skipLevelButtonClick();
  void skipLevelyesButton();
  void skipLevelNoButton();
  void OkObjectiveDialog();
  void objectiveokbutton();
  void ResetCar1();
  void SettingTootgle();
  void LevelComplete();

  // True once the run has ended or is leaving (restart, menu), so the finish line and the
  // countdown no longer act on it.
  bool ended() const { return ended_; }

  // "Vehicle" or "Level" as an index into a list of `count`, or 0 when outside 1..count.
  static int indexFromStored(int stored, int count);
  // The time label for a number of seconds: " 90 Sec" (cut toward zero).
  static std::string timeLabelFor(float seconds);

 private:
  friend class RunCountdown;  // the run's own clock ends it by time
  void TimeOver();
  void playClickSound();
  int vehicleIndex();
  void endRun(const char* outcome);
  Routine Wait();
  Routine menuWait();
  bool ended_ = false;
};

}  // namespace wb
