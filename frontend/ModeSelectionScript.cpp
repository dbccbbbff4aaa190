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
  r.ref("mode1LevelsPanel", mode1LevelsPanel);
  r.ref("mode2LevelsPanel", mode2LevelsPanel);
  r.ref("mode3LevelsPanel", mode3LevelsPanel);
  r.ref("modeSelectionScript", modeSelectionScript);
  r.ref("modeSelectionPanel", modeSelectionPanel);
  r.ref("weaponSelectionScript", weaponSelectionScript);
  r.ref("weaponSelectionPanel", weaponSelectionPanel);
  r.ref("mode1Script", mode1Script);
  r.ref("mode2Script", mode2Script);
  r.ref("mode3Script", mode3Script);
  r.ref("loading", loading);
  r.ref("wCam", wCam);
  r.ref("mCam", mCam);
  r.ref("backButton", backButton);
  r.op("Mode1Button", [this] { Mode1Button(); });
  r.op("Mode2Button", [this] { Mode2Button(); });
  r.op("Mode3Button", [this] { Mode3Button(); });
  r.op("BackButtonFun", [this] { BackButtonFun(); });
}

void ModeSelectionScript::Awake() {
  reportUnsetReferences(*this);
}

void ModeSelectionScript::Start() {
  for (SceneObject* o : {mode1LevelsPanel, mode2LevelsPanel, mode3LevelsPanel, mode1Script,
                         mode2Script, mode3Script})
    setActiveIfSet(o, false);
}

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
  const std::array<SceneObject*, 3> panels{mode1LevelsPanel, mode2LevelsPanel, mode3LevelsPanel};
  const std::array<SceneObject*, 3> pages{mode1Script, mode2Script, mode3Script};
  return panelSwitch(*this, SwitchWait::gameSeconds(0),
                     {PanelChange::run([this, mode] { store().setInt(keys::kMode, mode); }),
                      {panels[static_cast<std::size_t>(mode)], true},
                      {pages[static_cast<std::size_t>(mode)], true},
                      {modeSelectionScript, false},
                      {modeSelectionPanel, false},
                      {loading, false}});
}

Routine ModeSelectionScript::waitforback() {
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
