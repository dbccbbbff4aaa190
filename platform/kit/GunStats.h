#pragma once

namespace wb {

// What sets one gun apart, as the tuning file gives it and the gun in hand uses it: magazine
// and reserve ammunition, fire rate in shots per second, damage per pellet in hit points,
// spread as the half-angle of the shot cone in degrees, range in metres, reload time in
// seconds, recoil as the view kick in degrees. A gun with an unlimited reserve reloads from a
// reserve that never shrinks (the kit's fallback, so a player never runs dry for good).
struct GunStats {
  int magazineSize = 12;
  int maxReserveAmmo = 96;
  bool unlimitedReserve = false;  // "unlimited" in the file: reloads never run out
  float fireRate = 4;
  float damage = 20;
  float spread = 1;
  float range = 120;
  float reloadTime = 1.4f;
  bool automatic = false;
  int pellets = 1;
  float recoil = 1.5f;
};

}  // namespace wb
