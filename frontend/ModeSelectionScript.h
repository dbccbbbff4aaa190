#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

class SceneObject;

// The mode selection screen between the weapon shop and the three level pages. A mode button
// stores the mode under "Mode" (0, 1 or 2) one frame after the press and opens that mode's
// page; Back returns to the weapon shop and stores nothing. Its first frame hides every level
// page, so a scene saved with a page showing still opens here cleanly.
class ModeSelectionScript : public Behaviour {
 public:
  SceneObject* mode1LevelsPanel = nullptr;
  SceneObject* mode2LevelsPanel = nullptr;
  SceneObject* mode3LevelsPanel = nullptr;
  SceneObject* modeSelectionScript = nullptr;
  SceneObject* modeSelectionPanel = nullptr;
  SceneObject* weaponSelectionScript = nullptr;
  SceneObject* weaponSelectionPanel = nullptr;
  SceneObject* mode1Script = nullptr;
  SceneObject* mode2Script = nullptr;
  SceneObject* mode3Script = nullptr;
  SceneObject* loading = nullptr;
  SceneObject* wCam = nullptr;
  SceneObject* mCam = nullptr;
  SceneObject* backButton = nullptr;

  const char* className() const override { return "ModeSelectionScript"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void Start() override;

  void Mode1Button();
  void Mode2Button();
  void Mode3Button();
  void BackButtonFun();

 private:
  // The routines Waitformode1..3: mode 0, 1 or 2.
  Routine waitForMode(int mode);
  Routine waitforback();
  void press(Routine routine);
};

}  // namespace wb
