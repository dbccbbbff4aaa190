#pragma once

#include <string>

#include "platform/audio/SoundClip.h"
#include "platform/runtime/Behaviour.h"

namespace wb {

class SceneObject;
class Slider;
class TextLabel;

// The screen after a vehicle run. It shows how the run ended ("GameOver": "LevelComplete",
// "TimeUp" or "LevelSkipped", one panel each), what it earned, the player's money and, after a
// completed run, the time its clock still showed ("RunTimeLeft"). Only a completed run pays: its
// "Earning" is added to "TotalEarning" once, when the screen opens, held within the 32-bit range; a
// timed-out or skipped run adds nothing, whatever an earlier level left in "Earning". From here the
// player runs the same level again, goes on to the next level (hidden after the last of
// `levelCount`) or leaves for the garage, each behind the loading bar.
class RunGameOver : public Behaviour {
 public:
  SceneObject* completePanel = nullptr;
  SceneObject* timeUpPanel = nullptr;
  SceneObject* skippedPanel = nullptr;
  TextLabel* earningTxt = nullptr;
  TextLabel* totalEarningTxt = nullptr;
  TextLabel* timeTxt = nullptr;
  TextLabel* levelTxt = nullptr;
  SceneObject* nextLevelButton = nullptr;
  SceneObject* loading = nullptr;
  Slider* loadingbar = nullptr;
  SoundClip click{"click", {}, 44100};
  int levelCount = 1;
  int paid = 0;  // what this screen added to the money (less than the earning at the top)

  const char* className() const override { return "RunGameOver"; }
  void reflect(Reflection& r) override;
  void Start() override;

  void RunAgain();
  void NextLevel();
  void MainMenu();

  // What a run with this outcome and stored earning adds to the money.
  static int payoutFor(const std::string& outcome, int earning);

 private:
  int level() const;
  void leaveFor(const char* scene);
};

}  // namespace wb
