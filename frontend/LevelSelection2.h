/*
 * Sets up the common level page for mode 1 by passing its options to the base class, which does
 * the work.
 */
#pragma once

#include "frontend/LevelSelectionPage.h"

namespace wb {

// The second mode's page ("Mode" 1, "GamePlay 1"). Back returns to mode selection.
class LevelSelection2 : public LevelSelectionPage {
 public:
  // These are second names for the base's pointers, so a write through either is seen by both.
  SceneObject*& levelSelectionPanel2 = pagePanel;
  SceneObject*& levelSelectionScript2 = pageObject;
  SceneObject*& modeSelectionScript = backScript;
  SceneObject*& modeSelectionPanel = backPanel;

  // The field names go to the base's reflect().
  LevelSelection2()
      : LevelSelectionPage({.mode = 1,
                            .panelField = "levelSelectionPanel2",
                            .objectField = "levelSelectionScript2",
                            .backScriptField = "modeSelectionScript",
                            .backPanelField = "modeSelectionPanel",
                            .backPanelFirst = true}) {}
  const char* className() const override { return "LevelSelection2"; }
};

}  // namespace wb
