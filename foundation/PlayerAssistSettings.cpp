/*
 * Reads single rows of the settings table at the moment of asking, so callers get values already
 * clamped to the row's range.
 */
#include "foundation/PlayerAssistSettings.h"

#include "foundation/SettingsTable.h"
#include "foundation/StoreKeys.h"
#include "platform/runtime/Engine.h"

namespace wb {
namespace {

int setting(Engine& engine, const char* key) {
  const SettingRow* row = findSettingRow(key);
  return row ? readSetting(engine.store(), engine.log(), *row) : 0;
}

}  // namespace

int aimAssistSetting(Engine& engine) {
  return setting(engine, keys::settings::kAimAssist);
}

float touchControlsSize(Engine& engine) {
  // The cast comes before the division to keep the fraction: 60 gives 0.6, not 0.
  return static_cast<float>(setting(engine, keys::settings::kControlsSize)) / 100;
}

void followVibrationSetting(Engine& engine) {
  engine.app().muteRumbleWhile(
      [&engine] { return setting(engine, keys::settings::kVibration) == 0; });
}

}  // namespace wb
