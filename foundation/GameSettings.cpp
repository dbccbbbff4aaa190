/*
 * Pushes the stored settings into the engine and mirrors back what the engine then holds; the
 * public fields are read-outs, so writing to them changes no setting.
 */
#include "foundation/GameSettings.h"

#include "foundation/SettingsTable.h"
#include "platform/runtime/Engine.h"

namespace wb {

void GameSettings::reflect(Reflection& r) {
  WB_FIELD(r, musicVolume);
  WB_FIELD(r, effectsVolume);
  WB_FIELD(r, renderScaleAuto);
  WB_FIELD(r, renderScale);
  WB_FIELD(r, shadows);
  WB_FIELD(r, frameCap);
  WB_OP(r, Apply);
}

// Start, not Awake: every object the scene's own Awakes made is there by now.
void GameSettings::Start() {
  Apply();
}

void GameSettings::Update() {
  // Repeated each frame so that changes made elsewhere show up too.
  readBack();
}

void GameSettings::Apply() {
  applySettings(engine());
  // Read after applying, so the fields are current within the same call.
  readBack();
}

void GameSettings::readBack() {
  musicVolume = engine().audio().musicVolume();
  effectsVolume = engine().audio().effectsVolume();
  const AppServices::Graphics& g = engine().app().graphics();
  renderScaleAuto = g.renderScaleAuto;
  renderScale = g.renderScale;
  shadows = g.shadows;
  frameCap = g.frameCap;
}

}  // namespace wb
