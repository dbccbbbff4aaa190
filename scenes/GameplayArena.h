#pragma once

#include <string>
#include <vector>

#include "platform/kit/EnemyTemplate.h"
#include "platform/runtime/Math.h"

namespace wb {

class Scene;
class SceneObject;
class WaypointGroup;

// A solid box of the arena: cover, walls, props. Centre and size in metres, yaw in degrees.
struct CoverBlock {
  Vec3 center;
  Vec3 size{1, 1, 1};
  Color color;
  float yaw = 0;
  bool solid = true;  // false: decoration the player and bullets pass through
};

// Everything that makes one gameplay arena look and play differently: its extent, colours,
// light and fog, its cover, where the player may start, the enemy routes (one waypoint group
// per enemy of the largest wave), the heal pick-ups and the enemy looks. Metres and degrees.
struct ArenaDescription {
  std::string sceneName;
  std::string title;       // shown on the help dialog
  std::string levelTable;  // file in content/
  float halfWidth = 30;
  float halfDepth = 30;
  float wallHeight = 4;
  Color sky;
  Color ground;
  Color groundStripe;
  Color wall;
  Color lightColor{1, 1, 1, 1};
  float lightIntensity = 1;
  float lightPitch = 50;
  float lightYaw = 30;
  Color ambient;
  Color fogColor;
  float fogStart = 40;
  float fogEnd = 160;
  std::vector<CoverBlock> cover;
  std::vector<Placement> playerSpawns;    // at least 5
  std::vector<std::vector<Vec3>> routes;  // waypoints of each group, entry first
  std::vector<Vec3> pickups;              // heal pick-ups tagged "Usable"
  std::vector<EnemyLook> enemyLooks;      // one enemy template each
  Color enemyOutline;                     // round every enemy, to read against this arena
  float startWait = 3;
  float musicRootHz = 110;
};

// The arena's world: ground, walls, cover with the NavGrid that walks round it, sun and fog,
// spawn points, waypoint groups and pick-ups. Returns the spawn point objects in order.
std::vector<SceneObject*> buildArena(Scene& scene, const ArenaDescription& arena);

// Routes that enter at the arena's edge and sweep inwards: `count` groups spread evenly around
// the centre, each a loop of three waypoints, the first `entryRadius` from the centre.
std::vector<std::vector<Vec3>> ringRoutes(int count, float entryRadius, float innerRadius,
                                          float turnDegrees = 22);
// `count` player starts on a ring facing the centre.
std::vector<Placement> ringSpawns(int count, float radius, float offsetDegrees = 0);

}  // namespace wb
