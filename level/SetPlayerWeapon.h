#pragma once

#include <vector>

#include "platform/runtime/Behaviour.h"

namespace wb {

class SceneObject;
class WeaponManager;

// Marks the weapon chosen in the shop as owned in the level. `weapons` are the player's weapon
// objects in the shop's order (element i is shop weapon i, each with the kit's Weapon). Runs
// when enabled and again on its first frame; running twice changes nothing. It acts only when
// the stored "Weapon" agrees with the shop's class-wide index (index + 1).
class SetPlayerWeapon : public Behaviour {
 public:
  std::vector<SceneObject*> weapons;

  const char* className() const override { return "SetPlayerWeapon"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void OnEnable() override { WeaponSettings(); }
  void Start() override { WeaponSettings(); }

  void WeaponSettings();

  // The game's step on the first frame of the kit's weapon manager: every weapon given with
  // full ammunition, then shop weapon i (entry i + 1 of the kit's order; entry 0 is the kit's
  // fallback) put in hand.
  static void startingWeapon(WeaponManager& manager);
};

}  // namespace wb
