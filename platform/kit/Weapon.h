#pragma once

#include <string>

#include "platform/audio/SoundClip.h"
#include "platform/kit/GunStats.h"
#include "platform/runtime/Component.h"

namespace wb {

// One hit-scan gun in hand: its stats (GunStats) and the state of its magazine, reserve,
// reload and fire. Its object is the visible first-person model (children primitives), active
// while it is the weapon in hand.
class Weapon final : public Component, public GunStats {
 public:
  std::string displayName;
  bool owned = false;
  int ammoInMagazine = 12;
  int reserveAmmo = 48;
  float impactForce = 40;  // newton-seconds spread over the pellets, on dynamic bodies
  SoundClip shotSound;
  SoundClip reloadSound;
  SoundClip emptySound;
  SceneObject* muzzleFlash = nullptr;

  // Filled magazine and reserve.
  void fillAmmo();
  bool canReload() const;
  // Nothing in the magazine and nothing to reload from.
  bool dry() const { return ammoInMagazine == 0 && reserveAmmo == 0 && !unlimitedReserve; }
  // Rounds a reload takes from the reserve, which it lowers unless unlimited.
  int takeFromReserve(int wanted);
  // Seconds until the next shot may leave; seconds left of a reload (0: not reloading).
  float cooldown = 0;
  float reloadRemaining = 0;
  // Spread grows with quick shots (0 rested, 1 full) and settles again in under half a second,
  // so an aimed first shot of a single-bullet gun goes where the crosshair is.
  float bloom = 0;
  float spreadNow() const { return pellets > 1 ? spread : spread * bloom; }
  bool steady() const { return bloom <= 0; }
  bool reloading() const { return reloadRemaining > 0; }
  bool ready() const { return !reloading() && cooldown <= 0 && ammoInMagazine > 0; }

  std::optional<FieldValue> property(std::string_view name) const override;
};

}  // namespace wb
