#include "platform/kit/Weapon.h"

namespace wb {

void Weapon::fillAmmo() {
  ammoInMagazine = magazineSize;
  reserveAmmo = maxReserveAmmo;
}

bool Weapon::canReload() const {
  return !reloading() && ammoInMagazine < magazineSize && reserveAmmo > 0;
}

std::optional<FieldValue> Weapon::property(std::string_view name) const {
  if (name == "owned") return owned;
  if (name == "ammoInMagazine") return static_cast<std::int64_t>(ammoInMagazine);
  if (name == "reserveAmmo") return static_cast<std::int64_t>(reserveAmmo);
  if (name == "text") return displayName;
  return std::nullopt;
}

}  // namespace wb
