#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"

namespace wb {

class Button;
class SceneObject;
class Slider;

// What sets one mode's level page apart from the other two.
struct LevelPageOptions {
  int mode = 0;  // 0, 1 or 2: picks the unlock key, the unlock-button key and the scene
  // Names under which the page's own panel and object and its back target are registered.
  const char* panelField = "";
  const char* objectField = "";
  const char* backScriptField = "";
  const char* backPanelField = "";
  // Back shows the target's panel before its behaviour object (pages 1 and 2) or after it.
  bool backPanelFirst = true;
};

// One mode's page of level buttons in the menu scene. Levels 1 to the page's unlock count are
// open; a level button's first child is its lock marker, hidden once the level is open. A
// locked level's button stays tappable: choosing it stores its number under "Level" all the
// same and shows the lock dialog instead of loading. An open level shows the loading panel
// and loads the mode's gameplay scene behind the 0..100 bar. Every opening re-reads the unlock
// count (writing 1 when it reads 0, so level 1 is always open) and resets `levelNum` to 1.
// LevelSelection1, 2 and 3 are this page with their own options.
class LevelSelectionPage : public Behaviour {
 public:
  std::vector<Button*> levelButton;
  SceneObject* backButton = nullptr;
  SceneObject* loading = nullptr;
  Slider* loadingbar = nullptr;
  int pageNo = 0;
  int levelNum = 1;
  int unlockLevelNum = 0;
  SceneObject* lockDialog = nullptr;
  SceneObject* lockDialogOkButton = nullptr;

  void reflect(Reflection& r) override;
  void Awake() override;
  void OnEnable() override;

  void LoadLevel(const std::string& levelName);
  void Selectlevel();
  void NextButtonFunction();
  void OkButtonClick();
  void BackButton();
  void Unlocklevelbutton();

  // The page's own panel and object, and the screen its Back returns to.
  SceneObject* pagePanel = nullptr;
  SceneObject* pageObject = nullptr;
  SceneObject* backScript = nullptr;
  SceneObject* backPanel = nullptr;

  const LevelPageOptions& options() const { return options_; }
  const char* unlockKey() const;
  const char* gameplayScene() const;

 protected:
  explicit LevelSelectionPage(LevelPageOptions options) : options_(options) {}

 private:
  bool locked() const { return unlockLevelNum < levelNum; }
  void unlockLevels(int num);
  void click();
  Routine WaitforBack();

  LevelPageOptions options_;
};

}  // namespace wb
