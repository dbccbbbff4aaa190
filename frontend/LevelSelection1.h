#pragma once

#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "frontend/LevelSelectionPage.h"
#include "platform/store/SettingsStore.h"

namespace wb {

// The first mode's page ("Mode" 0, "GamePlay 4"). Back returns to the weapon shop. Its
// first frame reads "Tutorial" into `tutorialPrefs`, which nothing decides on.
class LevelSelection1 : public LevelSelectionPage {
 public:
  SceneObject*& levelSelectionPanel1 = pagePanel;
  SceneObject*& levelSelectionScript1 = pageObject;
  SceneObject*& weaponSelectionScript = backScript;
  SceneObject*& weaponSelectionPanel = backPanel;
  int tutorialPrefs = 0;

  LevelSelection1()
      : LevelSelectionPage({.mode = 0,
                            .panelField = "levelSelectionPanel1",
                            .objectField = "levelSelectionScript1",
                            .backScriptField = "weaponSelectionScript",
                            .backPanelField = "weaponSelectionPanel",
                            .backPanelFirst = true}) {}
  const char* className() const override { return "LevelSelection1"; }
  void Start() override { tutorialPrefs = storedInt(store(), log(), keys::kTutorial); }
  void reflect(Reflection& r) override {
    LevelSelectionPage::reflect(r);
    WB_FIELD(r, tutorialPrefs);
  }
};

}  // namespace wb
