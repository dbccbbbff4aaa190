#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"

namespace wb {

class Slider;

// The results screen that takes a gameplay scene over when its level ends. On its first frame
// it stops the level and freezes game time, adds the earning to the money, fills its rows,
// shows the outcome panel with its sound, opens the next level of the mode after a completed
// highest level and, every third level, asks for a rating. Its buttons leave the level: Next
// goes on to the mode's next level in the mode's own scene, and shows only while there is one.
// Money is whole dollars; nothing here plays a click.
class FinalGameOver : public Behaviour {
 public:
  SceneObject* LevelFailed = nullptr;
  SceneObject* levelComplete = nullptr;
  SceneObject* loading = nullptr;
  Slider* loadingbar = nullptr;
  SceneObject* earningTxt = nullptr;
  SceneObject* earningBar = nullptr;
  SceneObject* totalEarningTxt = nullptr;
  SceneObject* killedEnemyBar = nullptr;
  SceneObject* killedEnemyText = nullptr;
  SceneObject* headshotsBar = nullptr;
  SceneObject* headshotsCountText = nullptr;
  SceneObject* scoreBar = nullptr;
  SceneObject* scoreText = nullptr;
  SceneObject* rateUsdialog = nullptr;
  int totalEarning = 0;
  SceneObject* Stars = nullptr;
  SceneObject* levelManager = nullptr;
  // The success panel's next-level button, hidden where the mode has no next level, and the
  // note shown in its place then.
  SceneObject* nextButton = nullptr;
  SceneObject* lastLevelNote = nullptr;

  // The game's page in the platform's app store, opened by Rateusnow (scene data).
  std::string rateUsLink;

  const char* className() const override { return "FinalGameOver"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void Start() override;

  void Restart();
  void mainMenu();
  void Next();
  void Rateusnow();
  void Rateuslater();

 private:
  Routine Wait0(std::string scene);
  Routine WaitMainMenu();
  void showFailure();
  void showSuccess();
  bool hasNextLevel() const;
  void setText(SceneObject* object, const std::string& text);
};

}  // namespace wb
