/*
 * Carries the shop's choice into the level: WeaponSettings marks the matching weapon object as
 * owned, and startingWeapon equips the kit's manager. Both read the shop's static index, which
 * counts from 0, while the stored choice and the kit's order are one higher.
 */
#include "level/SetPlayerWeapon.h"

#include <string>

#include "foundation/SceneChecks.h"
#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "shop/WeaponSelection.h"

namespace wb {

void SetPlayerWeapon::reflect(Reflection& r) {
  WB_REFS(r, weapons);
  WB_OP(r, WeaponSettings);
}

void SetPlayerWeapon::Awake() {
  reportUnsetReferences(*this);
}

void SetPlayerWeapon::WeaponSettings() {
  const int chosen = storedInt(store(), log(), keys::kWeapon);
  const int index = WeaponSelection::activeObjectIdx;
  if (chosen != index + 1) return;
  const auto k = static_cast<std::size_t>(index);
  // An index of -1 gets here when 0 is stored; the cast makes it huge, so the size check rejects
  // it.
  Weapon* weapon = k < weapons.size() && weapons[k] ? weapons[k]->get<Weapon>() : nullptr;
  if (!weapon) {
    log().line("SetPlayerWeapon: weapons[" + std::to_string(index) +
               "] is missing or has no Weapon");
    return;
  }
  weapon->owned = true;
}

void SetPlayerWeapon::startingWeapon(WeaponManager& manager) {
  manager.GiveAllWeapons();
  manager.firstWeapon = WeaponSelection::activeObjectIdx + 1;
  Weapon* first = manager.weapon(manager.firstWeapon);
  // Entry 0 is selected when the wanted entry is missing or not owned.
  manager.SelectWeapon(first && first->owned ? manager.firstWeapon : 0);
}

}  // namespace wb
