/*
 * Checks a level button's text, stores the level number and starts loading the gameplay scene
 * behind a progress bar. Going back instead swaps this page's panel and script for the shop's.
 * Refused text leaves the store, the sound and the loading screen untouched.
 */
#include "vehiclerun/RunLevelSelection.h"

#include "foundation/SceneChecks.h"
#include "foundation/SceneFlow.h"
#include "foundation/StoreKeys.h"
#include "platform/content/ContentFile.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"

namespace wb {

void RunLevelSelection::reflect(Reflection& r) {
  WB_FIELD(r, levelCount);
  WB_REF(r, levelSelectionPanel);
  WB_REF(r, levelSelectionScript);
  WB_REF(r, shopPanel);
  WB_REF(r, shopScript);
  WB_REF(r, loading);
  WB_REF(r, loadingbar);
  WB_OP_TEXT(r, LoadLevel);
  WB_OP(r, BackButton);
}

void RunLevelSelection::Awake() {
  reportUnsetReferences(*this);
}

void RunLevelSelection::LoadLevel(const std::string& text) {
  std::optional<int> level = parseInt(text);
  // The empty optional has to be tested first because the comparisons dereference it. With
  // levelCount 3, "3" passes, while "0" and "4" are logged and dropped.
  if (!level || *level < 1 || *level > levelCount) {
    log().line("RunLevelSelection: no run level \"" + text + "\" (levels 1 to " +
               std::to_string(levelCount) + ")");
    return;
  }
  playOnOwnSource(*this, click);
  // Stored before the load routine starts, so the gameplay scene can't begin loading ahead of the
  // new level.
  store().setInt(keys::kLevel, *level);
  setActiveIfSet(loading, true);
  startRoutine(loadWithProgress(*this, sceneNames::kGamePlay, loadingbar, {.scaleFirst = true}));
}

void RunLevelSelection::BackButton() {
  playOnOwnSource(*this, click);
  startRoutine(panelSwitch(*this, SwitchWait::gameSeconds(0),
                           {{shopPanel, true},
                            {shopScript, true},
                            {levelSelectionPanel, false},
                            {levelSelectionScript, false}}));
}

}  // namespace wb
