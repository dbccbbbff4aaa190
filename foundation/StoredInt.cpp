#include "foundation/StoredInt.h"

#include <algorithm>
#include <limits>

#include "foundation/KeyBindingSettings.h"
#include "foundation/SettingsTable.h"
#include "foundation/StoreKeys.h"
#include "foundation/TouchLayoutStore.h"
#include "platform/runtime/Log.h"
#include "platform/store/SettingsStore.h"

namespace wb {

namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
// No table holds this many levels, weapons or vehicles; the bound keeps "Level" + 1 and an
// unlock count + 1 far from the 32-bit edge.
constexpr std::int32_t kIndexCeiling = 1 << 20;

bool isOneOf(const std::string& key, const auto& list) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace

StoredIntRange storedIntRange(const std::string& key) {
  if (key == keys::kTotalEarning || key == keys::kEarning || key == keys::kRunTimeLeft)
    return {0, kIntMax};
  if (key == keys::kMode) return {0, 2};
  // Choices count from 1 and 0 reads as "none chosen"; the scenes already treat 0 and numbers
  // past their own tables, so only numbers no table can have are out of range.
  if (key == keys::kLevel || key == keys::kWeapon || key == keys::kVehicle)
    return {0, kIndexCeiling};
  if (isOneOf(key, keys::kUnlockedLevel)) return {1, kIndexCeiling, true};
  // A setting is stored as its difference from the default.
  if (const SettingRow* row = findSettingRow(key))
    return {row->min - row->defaultValue, row->max - row->defaultValue};
  // 0 is a control never placed; a place is in thousandths of the screen, a size in percent.
  if (TouchLayoutStore::isSizeKey(key)) return {60, 180, true};
  if (TouchLayoutStore::isLayoutKey(key)) return {1, 1000, true};
  // 0 is the action's default key; the rest name keys.
  if (key.starts_with(keys::kKeyBindingPrefix)) return {0, kLastKeyCode};
  return {kIntMin, kIntMax};
}

std::int32_t storedInt(SettingsStore& store, Log& log, const std::string& key) {
  const std::int32_t value = store.getInt(key);
  const StoredIntRange range = storedIntRange(key);
  if (value == 0 && range.keepsZero) return value;
  const std::int32_t sound = std::clamp(value, range.min, range.max);
  if (sound == value) return value;
  log.line("Store: \"" + key + "\" held " + std::to_string(value) + ", outside " +
           std::to_string(range.min) + ".." + std::to_string(range.max) + "; repaired to " +
           std::to_string(sound));
  store.setInt(key, sound);
  return sound;
}

}  // namespace wb
