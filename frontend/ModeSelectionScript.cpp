/*
 * Takes the player from this screen to a level page or back to the weapon screen. A button builds
 * a routine and gives it to press, which plays the click, raises the loading panel and starts the
 * routine. The routine makes the whole switch through panelSwitch, with taking the loading panel
 * down as its last entry.
 */
#include "frontend/ModeSelectionScript.h"

#include <array>

#include "foundation/AudioScript.h"
#include "foundation/SceneChecks.h"
#include "foundation/SceneFlow.h"
#include "foundation/StoreKeys.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/SettingsStore.h"

namespace wb {

void ModeSelectionScript::reflect(Reflection& r) {
  WB_REF(r, mode1LevelsPanel);
  WB_REF(r, mode2LevelsPanel);
  WB_REF(r, mode3LevelsPanel);
  WB_REF(r, modeSelectionScript);
  WB_REF(r, modeSelectionPanel);
  WB_REF(r, weaponSelectionScript);
  WB_REF(r, weaponSelectionPanel);
  WB_REF(r, mode1Script);
  WB_REF(r, mode2Script);
  WB_REF(r, mode3Script);
  WB_REF(r, loading);
  WB_REF(r, wCam);
  WB_REF(r, mCam);
  WB_REF(r, backButton);
  WB_OP(r, Mode1Button);
  WB_OP(r, Mode2Button);
  WB_OP(r, Mode3Button);
  WB_OP(r, BackButtonFun);
}

void ModeSelectionScript::Awake() {
  reportUnsetReferences(*this);
}

void ModeSelectionScript::Start() {
  for (SceneObject* o : {mode1LevelsPanel, mode2LevelsPanel, mode3LevelsPanel, mode1Script,
                         mode2Script, mode3Script})
    setActiveIfSet(o, false);
}

// The routine is taken by value and moved on, so it belongs to startRoutine afterwards and must
// not be used here again.
void ModeSelectionScript::press(Routine routine) {
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  setActiveIfSet(loading, true);
  startRoutine(std::move(routine));
}

void ModeSelectionScript::Mode1Button() {
  press(waitForMode(0));
}
void ModeSelectionScript::Mode2Button() {
  press(waitForMode(1));
}
void ModeSelectionScript::Mode3Button() {
  press(waitForMode(2));
}
void ModeSelectionScript::BackButtonFun() {
  press(waitforback());
}

Routine ModeSelectionScript::waitForMode(int mode) {
  // The mode counts from 0 and the field names from 1, so mode 1 picks mode2LevelsPanel and
  // mode2Script. The index is not checked: mode must be 0, 1 or 2.
  const std::array<SceneObject*, 3> panels{mode1LevelsPanel, mode2LevelsPanel, mode3LevelsPanel};
  const std::array<SceneObject*, 3> pages{mode1Script, mode2Script, mode3Script};
  // The object pointers are read at the press, but the mode is written by the lambda when the
  // switch runs, listed ahead of the page that opens for it.
  return panelSwitch(*this, SwitchWait::gameSeconds(0),
                     {PanelChange::run([this, mode] { store().setInt(keys::kMode, mode); }),
                      {panels[static_cast<std::size_t>(mode)], true},
                      {pages[static_cast<std::size_t>(mode)], true},
                      {modeSelectionScript, false},
                      {modeSelectionPanel, false},
                      {loading, false}});
}

Routine ModeSelectionScript::waitforback() {
  // mCam goes on ahead of wCam going off, so no step of the list leaves both off.
  return panelSwitch(*this, SwitchWait::gameSeconds(0),
                     {{mCam, true},
                      {wCam, false},
                      {weaponSelectionScript, true},
                      {weaponSelectionPanel, true},
                      {modeSelectionScript, false},
                      {modeSelectionPanel, false},
                      {loading, false}});
}

}  // namespace wb
