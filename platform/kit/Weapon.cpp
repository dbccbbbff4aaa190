/*
 * Ammunition arithmetic for one gun and read access to part of its state by name.
 */
#include "platform/kit/Weapon.h"

#include <algorithm>

namespace wb {

void Weapon::fillAmmo() {
  ammoInMagazine = magazineSize;
  reserveAmmo = maxReserveAmmo;
}

bool Weapon::canReload() const {
  return !reloading() && ammoInMagazine < magazineSize && (reserveAmmo > 0 || unlimitedReserve);
}

// With 8 wanted and 5 in reserve this returns 5 and leaves 0; an unlimited reserve returns 8 and
// reserveAmmo is untouched.
int Weapon::takeFromReserve(int wanted) {
  if (unlimitedReserve) return wanted;
  int taken = std::min(wanted, reserveAmmo);
  reserveAmmo -= taken;
  return taken;
}

std::optional<FieldValue> Weapon::property(std::string_view name) const {
  if (name == "owned") return owned;
  if (name == "ammoInMagazine") return static_cast<std::int64_t>(ammoInMagazine);
  if (name == "reserveAmmo") return static_cast<std::int64_t>(reserveAmmo);
  if (name == "unlimitedReserve") return unlimitedReserve;
  if (name == "text") return displayName;
  return std::nullopt;
}

}  // namespace wb
