#pragma once

namespace wb {

class Scene;
class LevelKitReports;
struct FpsPlayerRig;

// The shop's weapon choice and the walk-in pick-ups in a scene with the player: SetPlayerWeapon
// over the rig's shop weapons (kit entries 1 to 6, in shop order), the starting-weapon step in
// the game's kit reports, and playerTrigger on the player, whose rig carries the trigger.
void addPlayerWeaponSetup(Scene& scene, FpsPlayerRig& rig, LevelKitReports& reports);

}  // namespace wb
