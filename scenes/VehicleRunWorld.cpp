/*
 * Builds the surroundings of a run from the road's centre line, a list of 2D points whose y is the
 * world's z. The bounds of that line, widened by a margin, size the ground, place the hills and
 * limit the trees, while the road, finish, start poses and route follow the points directly. The
 * line needs at least two points, because headings are taken from neighbouring pairs. Trees are
 * copied from one hidden template, and random scenery uses fixed seeds. The caller receives
 * pointers to the finish, start points and route, all of which belong to the scene.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "effects/TerrainRand.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "scenes/Scenery.h"
#include "scenes/VehicleContent.h"
#include "scenes/VehicleModels.h"
#include "scenes/VehicleScenes.h"

namespace wb {
namespace {

// Ground colliders are tiles: a wheel's ray against one huge box is off by centimetres.
constexpr float kTile = 50;
constexpr float kMargin = 160;  // ground and scenery beyond the road's bounds
constexpr float kRoadLift = 0.02f;
constexpr float kStartHeight = 0.9f;  // the pose a car drops from onto its springs
constexpr float kStartAhead = 6;      // metres from a road point to the start pose
// A fixed seed repeats the same random sequence on each load, so the scenery does not move between
// runs. Adding or removing a draw shifts everything placed after it.
constexpr std::uint32_t kScenerySeed = 20240611;

const Color kGrass = Color::rgb(96, 150, 70);
const Color kAsphalt = Color::rgb(58, 60, 66);
const Color kLine = Color::rgb(236, 236, 230);
const Color kDash = Color::rgb(250, 204, 60);

// Zero points along +z and positive angles turn towards +x, hence x as the first argument. From
// (0, 0) to (10, 0) the result is 90 degrees.
float yawBetween(Vec2 a, Vec2 b) {
  return std::atan2(b.x - a.x, b.y - a.y) * kRadToDeg;
}

Vec3 ground(Vec2 p, float y = 0) {
  return {p.x, y, p.y};
}

// Distance on the ground from p to the road's centre line.
float distanceToRoad(Vec2 p, const std::vector<Vec2>& track) {
  // Stays at this huge value when the track has fewer than two points, so every place then counts
  // as far from the road.
  float best = 1e9f;
  for (std::size_t i = 0; i + 1 < track.size(); ++i) {
    Vec2 a = track[i], ab = track[i + 1] - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // Clamping keeps the nearest point on the segment. For a segment from (0, 0) to (10, 0) and p
    // = (13, 4), t is 1.3, clamped to 1, and the distance is 5, measured from the end. A segment
    // of zero length uses t = 0, which avoids dividing by zero.
    float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0;
    best = std::min(best, (ap - ab * t).length());
  }
  return best;
}

struct Bounds {
  Vec2 min, max;
};

Bounds boundsOf(const std::vector<Vec2>& track) {
  // Starting from a real point avoids made-up extremes, but requires a track that is not empty.
  Bounds b{track.front(), track.front()};
  for (Vec2 p : track) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // The margin is added once, after the loop: points from 0 to 300 give a range from -160 to 460.
  b.min = b.min - Vec2{kMargin, kMargin};
  b.max = b.max + Vec2{kMargin, kMargin};
  return b;
}

void buildSky(Scene& scene) {
  SceneObject& sun = scene.create("Sun");
  sun.localRotation = Quat::euler(50, 35);
  Light& light = sun.add<Light>();
  light.color = Color::rgb(255, 244, 224);
  light.ambient = Color::rgb(112, 122, 140);
  light.fogColor = Color::rgb(170, 200, 226);
  light.fogStart = 140;
  light.fogEnd = 700;
}

void buildGround(Scene& scene, SceneObject& world, const Bounds& b) {
  const Vec2 size = b.max - b.min;
  const Vec2 mid = (b.min + b.max) * 0.5f;
  // The plane measures 10 m at scale 1, so the extra 40 adds 200 m of grass past the bounds on
  // each side and keeps its edge far from the player.
  SceneObject& grass = prop(scene, world, "Grass", Primitive::Plane, ground(mid),
                            {size.x / 10 + 40, 1, size.y / 10 + 40}, kGrass);
  grass.get<MeshRenderer>()->material->texture = "noise";
  grass.get<MeshRenderer>()->castShadow = false;
  SceneObject& tiles = scene.create("GroundTiles", &world);
  int n = 0;
  // Tiles start at the minimum corner and the last one may overshoot: a width of 620 takes 13
  // tiles and covers 650.
  for (float x = b.min.x; x < b.max.x; x += kTile)
    for (float z = b.min.y; z < b.max.y; z += kTile) {
      SceneObject& tile = scene.create("Tile" + std::to_string(n++), &tiles);
      // With a thickness of 1, a centre at -0.5 puts the tile's top exactly at height 0.
      tile.localPosition = {x + kTile / 2, -0.5f, z + kTile / 2};
      tile.add<Collider>().size = {kTile, 1, kTile};
    }
}

void buildRoad(Scene& scene, SceneObject& world, const VehicleRunContent& c) {
  SceneObject& road = scene.create("Road", &world);
  const float w = c.roadWidth;
  for (std::size_t i = 0; i < c.track.size(); ++i) {
    const Vec2 p = c.track[i];
    // A disc at every point fills the wedge between two segments at a bend.
    prop(scene, road, "Joint" + std::to_string(i), Primitive::Cylinder, ground(p, kRoadLift * 0.5f),
         {w, kRoadLift * 0.5f, w}, kAsphalt);
    // The last point gets a disc but begins no segment; reading the next point would run past the
    // end.
    if (i + 1 == c.track.size()) break;
    const Vec2 q = c.track[i + 1];
    const float len = (q - p).length();
    const Quat yaw = Quat::angleAxis(yawBetween(p, q), {0, 1, 0});
    SceneObject& seg = scene.create("Segment" + std::to_string(i), &road);
    // The segment's top lies at 0.03 and the joint's at 0.02, so the two surfaces do not flicker
    // where they overlap.
    seg.localPosition = ground((p + q) * 0.5f, kRoadLift);
    seg.localRotation = yaw;
    prop(scene, seg, "Asphalt", Primitive::Box, {}, {w, kRoadLift, len}, kAsphalt);
    for (float side : {-1.0f, 1.0f})
      prop(scene, seg, side < 0 ? "EdgeL" : "EdgeR", Primitive::Box,
           {side * (w * 0.5f - 0.5f), 0.012f, 0}, {0.25f, 0.01f, len}, kLine);
    // Each dash runs from z to z + 3, followed by a gap of 6. A segment of 30 m gets dashes at
    // -11, -2 and 7; one of 8 m or less gets none.
    for (float z = -len * 0.5f + 4; z < len * 0.5f - 4; z += 9)
      prop(scene, seg, "Dash", Primitive::Box, {0, 0.012f, z + 1.5f}, {0.22f, 0.01f, 3}, kDash);
  }
}

// A tree: trunk and two crowns, with a collider on the trunk so a car that leaves the road
// can hit it.
SceneObject& treeTemplate(Scene& scene, SceneObject& parent) {
  SceneObject& t = scene.create("TreeTemplate", &parent);
  prop(scene, t, "Trunk", Primitive::Cylinder, {0, 1.6f, 0}, {0.55f, 1.6f, 0.55f},
       Color::rgb(110, 78, 50));
  prop(scene, t, "Crown", Primitive::Sphere, {0, 4.3f, 0}, {3.6f, 3.2f, 3.6f},
       Color::rgb(52, 118, 58));
  prop(scene, t, "Top", Primitive::Sphere, {0.3f, 5.8f, -0.2f}, {2.4f, 2.2f, 2.4f},
       Color::rgb(64, 136, 66));
  // The capsule spans the trunk from the ground to 3.2 m and leaves the crowns without a collider.
  Collider& trunk = t.add<Collider>();
  trunk.shape = ColliderShape::Capsule;
  trunk.radius = 0.35f;
  trunk.height = 3.2f;
  trunk.center = {0, 1.6f, 0};
  // The template is a pattern and must not appear itself, so scatter() has to activate each copy.
  t.setActive(false);
  return t;
}

// A copy of a prop tree: placements, meshes (sharing materials) and colliders.
SceneObject& copyProp(Scene& scene, const SceneObject& from, SceneObject& parent) {
  // Only the fields named below are carried over; others, such as castShadow and isTrigger, keep
  // their defaults on the copy.
  SceneObject& o = scene.create(from.name(), &parent);
  o.localPosition = from.localPosition;
  o.localRotation = from.localRotation;
  o.localScale = from.localScale;
  if (const auto* m = from.get<MeshRenderer>()) {
    MeshRenderer& copy = o.add<MeshRenderer>();
    copy.primitive = m->primitive;
    // The material is shared, so changing it through one copy changes every tree.
    copy.material = m->material;
  }
  if (const auto* c = from.get<Collider>()) {
    Collider& copy = o.add<Collider>();
    copy.shape = c->shape;
    copy.center = c->center;
    copy.size = c->size;
    copy.radius = c->radius;
    copy.height = c->height;
  }
  // Children are copied depth first under the new object. The parent passed in must not lie inside
  // the source, or its child list would grow during this loop.
  for (const auto& child : from.children()) copyProp(scene, *child, o);
  return o;
}

// Scatters copies of the TerrainRand's template over the ground, kept clear of the road.
void scatter(Scene& scene, SceneObject& scenery, const TerrainRand& settings,
             const VehicleRunContent& c, const Bounds& b) {
  if (!settings.objectTemplate) return;
  Random rng(kScenerySeed);
  // A road 10 m wide keeps trunks at least 11 m from its centre line.
  const float clear = c.roadWidth * 0.5f + 6;
  int placed = 0;
  // The cap on attempts ends the loop even when the road leaves little room. For a count of 420 it
  // stops after 1680 tries, possibly with fewer trees.
  for (int attempt = 0; placed < settings.count && attempt < settings.count * 4; ++attempt) {
    Vec2 p{rng.floatRange(b.min.x, b.max.x), rng.floatRange(b.min.y, b.max.y)};
    if (distanceToRoad(p, c.track) < clear) continue;
    SceneObject& copy = copyProp(scene, *settings.objectTemplate, scenery);
    copy.setName("Tree" + std::to_string(placed++));
    copy.setActive(true);
    // Overwrites the placement copied from the template, as do the scale and rotation below.
    copy.localPosition = ground(p);
    const float s = rng.floatRange(0.75f, 1.35f);
    copy.localScale = {s, s, s};
    copy.localRotation =
        Quat::euler(rng.floatRange(-settings.randomRotationX, settings.randomRotationX),
                    rng.floatRange(0, settings.randomRotationY),
                    rng.floatRange(-settings.randomRotationZ, settings.randomRotationZ));
  }
}

void buildHills(Scene& scene, SceneObject& world, const Bounds& b) {
  SceneObject& hills = scene.create("Hills", &world);
  // A separate seed keeps the hills independent of the number of draws made for the trees.
  Random rng(kScenerySeed + 1);
  const Vec2 mid = (b.min + b.max) * 0.5f;
  // Half the longer side plus a little: bounds of 620 by 420 give a ring of about 322 m around the
  // middle.
  const float radius = std::max(b.max.x - b.min.x, b.max.y - b.min.y) * 0.52f;
  for (int i = 0; i < 18; ++i) {
    const float a = static_cast<float>(i) / 18 * 2 * kPi;
    // Hills stand every 20 degrees, each moved up to 30 m inwards or 40 m outwards so the ring
    // looks uneven. Their centres lie 10 m under the ground, which leaves rounded tops showing.
    const Vec2 at = mid + Vec2{std::sin(a), std::cos(a)} * (radius + rng.floatRange(-30, 40));
    const float w = rng.floatRange(120, 220);
    prop(scene, hills, "Hill" + std::to_string(i), Primitive::Sphere, ground(at, -10),
         {w, rng.floatRange(50, 110), w},
         Color::rgb(78, 122, 76).withAlpha(1) * rng.floatRange(0.85f, 1.1f));
  }
}

SceneObject& buildFinish(Scene& scene, SceneObject& world, const VehicleRunContent& c) {
  const Vec2 end = c.track.back();
  const Vec2 before = c.track[c.track.size() - 2];
  SceneObject& finish = scene.create("Finish", &world);
  finish.localPosition = ground(end);
  // Turns the gate to the last segment's direction, so its local x axis runs across the road.
  finish.localRotation = Quat::angleAxis(yawBetween(before, end), {0, 1, 0});
  // Posts stand 1 m outside the asphalt. On a 10 m road half is 6 and the banner is 12.6 long,
  // reaching the outer faces of both posts.
  const float half = c.roadWidth * 0.5f + 1;
  for (float side : {-1.0f, 1.0f})
    prop(scene, finish, side < 0 ? "PostL" : "PostR", Primitive::Box, {side * half, 3, 0},
         {0.6f, 6, 0.6f}, Color::rgb(230, 230, 236));
  SceneObject& banner = prop(scene, finish, "Banner", Primitive::Box, {0, 5.6f, 0},
                             {2 * half + 0.6f, 1.4f, 0.3f}, Color::rgb(250, 250, 250));
  banner.get<MeshRenderer>()->material->texture = "checker";
  SceneObject& line = prop(scene, finish, "Line", Primitive::Box, {0, kRoadLift + 0.01f, 0},
                           {c.roadWidth, 0.01f, 1.6f}, Color::rgb(250, 250, 250));
  line.get<MeshRenderer>()->material->texture = "checker";
  Collider& trigger = finish.add<Collider>();
  trigger.isTrigger = true;
  // Fills the gate from post to post and from the ground to 5 m, with a depth of 2 m along the
  // road.
  trigger.size = {2 * half, 5, 2};
  trigger.center = {0, 2.5f, 0};
  return finish;
}

SceneObject& buildStartPoints(Scene& scene, const VehicleRunContent& c) {
  SceneObject& starts = scene.create("StartPoints");
  for (std::size_t l = 0; l < c.levels.size(); ++l) {
    // The upper limit is the last point that still has a successor: with 12 points, a startPoint
    // of 15 becomes 10 and the heading uses points 10 and 11.
    const int k = std::clamp(c.levels[l].startPoint, 0, static_cast<int>(c.track.size()) - 2);
    const Vec2 p = c.track[static_cast<std::size_t>(k)],
               q = c.track[static_cast<std::size_t>(k + 1)];
    SceneObject& start = scene.create("Level" + std::to_string(l + 1), &starts);
    start.localPosition = ground(p);
    start.localRotation = Quat::angleAxis(yawBetween(p, q), {0, 1, 0});
    SceneObject& pose = scene.create("Pose", &start);
    // As a child of the turned start object, the pose lies 6 m along the road, not along the
    // world's z axis.
    pose.localPosition = {0, kStartHeight, kStartAhead};
  }
  return starts;
}

SceneObject& buildRoute(Scene& scene, const VehicleRunContent& c) {
  SceneObject& route = scene.create("Route");
  // The markers follow the track's order and carry a position but no heading.
  for (std::size_t i = 0; i < c.track.size(); ++i)
    scene.create("Point" + std::to_string(i), &route).localPosition = ground(c.track[i]);
  return route;
}

}  // namespace

RunWorld buildRunWorld(Scene& scene, const VehicleRunContent& content) {
  buildSky(scene);
  const Bounds bounds = boundsOf(content.track);
  SceneObject& world = scene.create("World");
  buildGround(scene, world, bounds);
  buildRoad(scene, world, content);
  buildHills(scene, world, bounds);

  SceneObject& scenery = scene.create("Scenery", &world);
  TerrainRand& trees = scenery.add<TerrainRand>();
  // The template must be set before scatter() runs, which returns at once without one.
  trees.objectTemplate = &treeTemplate(scene, scenery);
  trees.count = 420;
  trees.randomRotationX = 4;
  trees.randomRotationY = 360;
  trees.randomRotationZ = 4;
  scatter(scene, scenery, trees, content, bounds);

  RunWorld w;
  w.finish = &buildFinish(scene, world, content);
  w.startPoints = &buildStartPoints(scene, content);
  w.route = &buildRoute(scene, content);
  return w;
}

}  // namespace wb
