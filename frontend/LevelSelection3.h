#pragma once

#include "frontend/LevelSelectionPage.h"

namespace wb {

// The third mode's page ("Mode" 2, "GamePlay 2"). Back returns to mode selection,
// activating its behaviour object before its panel.
class LevelSelection3 : public LevelSelectionPage {
 public:
  SceneObject*& levelSelectionPanel3 = pagePanel;
  SceneObject*& levelSelectionScript3 = pageObject;
  SceneObject*& modeSelectionScript = backScript;
  SceneObject*& modeSelectionPanel = backPanel;

  LevelSelection3()
      : LevelSelectionPage({.mode = 2,
                            .panelField = "levelSelectionPanel3",
                            .objectField = "levelSelectionScript3",
                            .backScriptField = "modeSelectionScript",
                            .backPanelField = "modeSelectionPanel",
                            .backPanelFirst = false}) {}
  const char* className() const override { return "LevelSelection3"; }
};

}  // namespace wb
