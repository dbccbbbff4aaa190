/*
 * Turns an ArenaDescription into scene objects and works out ring layouts that can fill one.
 * buildArena hangs ground, walls and cover on one World object, because the NavGrid is given that
 * same object as its obstacles; light, spawn points, routes and pick-ups get roots of their own.
 * ringRoutes and ringSpawns touch no scene and only return positions. Angles run from +Z towards
 * +X, so 90 degrees on a ring is (radius, y, 0).
 */
#include "scenes/GameplayArena.h"

#include <cmath>
#include <memory>

#include "platform/kit/NavGrid.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/runtime/Scene.h"
#include "scenes/Scenery.h"

namespace wb {
namespace {

SceneObject& box(Scene& scene, SceneObject& parent, const std::string& name, Vec3 center, Vec3 size,
                 Color color, float yaw = 0, bool solid = true) {
  SceneObject& o =
      prop(scene, parent, name, Primitive::Box, center, size, color, Quat::euler(0, yaw));
  if (solid) o.add<Collider>().shape = ColliderShape::Box;
  return o;
}

Vec3 onRing(float degrees, float radius, float y = 0) {
  const float a = degrees * kDegToRad;
  return {std::sin(a) * radius, y, std::cos(a) * radius};
}

void buildGround(Scene& scene, SceneObject& world, const ArenaDescription& a) {
  // The slab is 0.5 thick and centred at -0.25, which puts its top face at y = 0.
  box(scene, world, "Ground", {0, -0.25f, 0}, {2 * a.halfWidth, 0.5f, 2 * a.halfDepth}, a.ground);
  // Painted stripes give the eye a sense of distance and speed.
  for (int i = -2; i <= 2; ++i)
    box(scene, world, "Stripe" + std::to_string(i + 2),
        {static_cast<float>(i) * a.halfWidth * 0.4f, 0.01f, 0},
        {0.35f, 0.02f, 2 * a.halfDepth * 0.9f}, a.groundStripe, 0, false);
  const float h = a.wallHeight;
  // Walls are 1 thick and centred on the arena's edge, so they reach 0.5 inside it. The extra 1 in
  // length closes the corners: with halfWidth 30 this wall ends at x = 30.5, level with the east
  // wall's outer face.
  box(scene, world, "WallNorth", {0, h / 2, a.halfDepth}, {2 * a.halfWidth + 1, h, 1}, a.wall);
  box(scene, world, "WallSouth", {0, h / 2, -a.halfDepth}, {2 * a.halfWidth + 1, h, 1}, a.wall);
  box(scene, world, "WallEast", {a.halfWidth, h / 2, 0}, {1, h, 2 * a.halfDepth + 1}, a.wall);
  box(scene, world, "WallWest", {-a.halfWidth, h / 2, 0}, {1, h, 2 * a.halfDepth + 1}, a.wall);
}

}  // namespace

std::vector<std::vector<Vec3>> ringRoutes(int count, float entryRadius, float innerRadius,
                                          float turnDegrees) {
  std::vector<std::vector<Vec3>> routes;
  for (int k = 0; k < count; ++k) {
    // With count 4 the groups start at 11, 101, 191 and 281 degrees. A count of 0 skips the loop,
    // so nothing divides by it.
    const float at = 360.0f * static_cast<float>(k) / static_cast<float>(count) + 11;
    routes.push_back({onRing(at, entryRadius), onRing(at + turnDegrees, innerRadius),
                      onRing(at - turnDegrees, innerRadius * 0.7f)});
  }
  return routes;
}

std::vector<Placement> ringSpawns(int count, float radius, float offsetDegrees) {
  std::vector<Placement> spawns;
  for (int i = 0; i < count; ++i) {
    const float at = 360.0f * static_cast<float>(i) / static_cast<float>(count) + offsetDegrees;
    // Standing height: the player's object is its capsule's centre.
    const Vec3 p = onRing(at, radius, 1.0f);
    spawns.push_back({p, Quat::euler(0, at)});
  }
  return spawns;
}

std::vector<SceneObject*> buildArena(Scene& scene, const ArenaDescription& a) {
  SceneObject& world = scene.create("World");
  buildGround(scene, world, a);
  for (std::size_t i = 0; i < a.cover.size(); ++i) {
    const CoverBlock& c = a.cover[i];
    box(scene, world, "Cover" + std::to_string(i), c.center, c.size, c.color, c.yaw, c.solid);
  }

  // Enemies find their way round the cover on this map of the floor.
  NavGrid& nav = world.add<NavGrid>();
  nav.halfWidth = a.halfWidth;
  nav.halfDepth = a.halfDepth;
  // Anything solid that should count as an obstacle belongs under World; the pick-ups are kept
  // outside it.
  nav.obstacles = &world;

  SceneObject& sun = scene.create("Sun");
  sun.localRotation = Quat::euler(a.lightPitch, a.lightYaw);
  Light& light = sun.add<Light>();
  light.color = a.lightColor;
  light.intensity = a.lightIntensity;
  light.ambient = a.ambient;
  light.fogColor = a.fogColor;
  light.fogStart = a.fogStart;
  light.fogEnd = a.fogEnd;

  std::vector<SceneObject*> spawns;
  SceneObject& spawnRoot = scene.create("SpawnPoints");
  for (std::size_t i = 0; i < a.playerSpawns.size(); ++i) {
    SceneObject& s = scene.create("SpawnPoint" + std::to_string(i), &spawnRoot);
    s.setPlacement(a.playerSpawns[i]);
    spawns.push_back(&s);
  }

  SceneObject& routesRoot = scene.create("WaypointGroups");
  for (std::size_t k = 0; k < a.routes.size(); ++k) {
    SceneObject& group = scene.create("Route" + std::to_string(k), &routesRoot);
    group.add<WaypointGroup>();
    for (std::size_t w = 0; w < a.routes[k].size(); ++w) {
      SceneObject& point = scene.create("Waypoint" + std::to_string(w), &group);
      point.localPosition = a.routes[k][w];
      // Face the next waypoint, so an enemy enters looking along its route.
      const Vec3 next = a.routes[k][(w + 1) % a.routes[k].size()];
      const Vec3 d = next - a.routes[k][w];
      // Height is ignored, and x comes first because yaw starts at +Z: a step along +X gives 90. A
      // route of one waypoint has d = 0 and gets yaw 0.
      point.localRotation = Quat::euler(0, std::atan2(d.x, d.z) * kRadToDeg);
    }
  }

  SceneObject& pickups = scene.create("HealthPickups");
  for (std::size_t i = 0; i < a.pickups.size(); ++i) {
    SceneObject& kit =
        box(scene, pickups, "HealthPickup" + std::to_string(i), a.pickups[i] + Vec3{0, 0.35f, 0},
            {0.7f, 0.5f, 0.5f}, Color::rgb(235, 240, 235), 0, false);
    kit.setTag("Usable");
    // box() was told to add no collider, so this trigger is the one the kit gets. Scaled by the
    // kit it measures 1.75 by 2 by 2 metres.
    Collider& c = kit.add<Collider>();
    c.isTrigger = true;
    c.size = {2.5f, 4.0f, 4.0f};  // generous, in the kit's scaled units: walking over it counts
    // In the kit's scaled units the top face is at 0.5, so the bars, spanning 0.47 to 0.57, stand
    // just proud of it.
    box(scene, kit, "CrossH", {0, 0.52f, 0}, {1.02f, 0.1f, 0.4f}, Color::rgb(220, 40, 40), 0,
        false);
    box(scene, kit, "CrossV", {0, 0.52f, 0}, {0.4f, 0.1f, 1.02f}, Color::rgb(220, 40, 40), 0,
        false);
  }
  return spawns;
}

}  // namespace wb
