/*
 * Connects the shop's weapon choice and the pick-up trigger to an already built player rig.
 */
#include "scenes/PlayerWeaponSetup.h"

#include "level/LevelKitReports.h"
#include "level/SetPlayerWeapon.h"
#include "level/playerTrigger.h"
#include "platform/kit/FpsPlayerRig.h"
#include "platform/runtime/Scene.h"

namespace wb {

void addPlayerWeaponSetup(Scene& scene, FpsPlayerRig& rig, LevelKitReports& reports) {
  SetPlayerWeapon& setup = scene.create("SetPlayerWeapon").add<SetPlayerWeapon>();
  // Entry 0 is left out of the shop's list; the check keeps begin() + 1 valid for an empty rig.
  if (!rig.weaponObjects.empty())
    setup.weapons.assign(rig.weaponObjects.begin() + 1, rig.weaponObjects.end());
  reports.startingWeapon = &SetPlayerWeapon::startingWeapon;
  rig.root->add<playerTrigger>();
}

}  // namespace wb
