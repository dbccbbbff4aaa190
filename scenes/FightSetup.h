#pragma once

#include <vector>

#include "platform/kit/FpsPlayerRig.h"

namespace wb {

class EnemySpawnScript;
class LevelKitReports;
class Scene;
class SceneObject;
struct ArenaDescription;

// What every fight scene stands on, the levels and the tutorial alike: the arena, the player
// rig at the arena's first start under its sky, the shooter kit reporting to the game's kit
// reports, the shop's weapon choice with the walk-in pick-ups (SetPlayerWeapon over the rig's
// shop weapons, kit entries 1 to 6 in shop order, and playerTrigger on the player), and the
// enemy counter.
struct FightSetup {
  std::vector<SceneObject*> spawns;  // the arena's spawn point objects in order
  FpsPlayerRig rig;
  EnemySpawnScript* counter = nullptr;
  LevelKitReports* reports = nullptr;
};

FightSetup buildFightSetup(Scene& scene, const ArenaDescription& arena);

}  // namespace wb
