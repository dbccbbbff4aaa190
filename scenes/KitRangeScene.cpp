/*
 * Builds the whole practice yard in code and registers it as a scene. The scenery comes first,
 * then the object holding both the kit and its reports, then the player, the canvas with controls
 * and read-outs, and finally one enemy per route. KitRangeReports ties the parts together: it
 * receives the enemy template, the player and the labels during the build and uses them once
 * reports arrive.
 */
#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoundSource.h"
#include "platform/kit/EnemyTemplate.h"
#include "platform/kit/ExplosiveBarrel.h"
#include "platform/kit/FpsPlayerRig.h"
#include "platform/kit/PlayerControlsBuilder.h"
#include "platform/kit/PlayerHudBuilder.h"
#include "platform/kit/ShooterKit.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DevicePrompt.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scenes/KitRangeReports.h"
#include "scenes/SceneCatalog.h"

namespace wb {
namespace {

// The kit range: a walled yard with a firing line, a target wall, three enemy routes,
// explosive barrels, loose crates and a heal pick-up. Metres; the player starts at the south
// end looking north (+Z).

SceneObject& solid(Scene& s, const std::string& name, Vec3 center, Vec3 size, Color color,
                   bool collides = true, Primitive shape = Primitive::Box) {
  // The position is the centre and the size becomes the scale, so a block standing on the ground
  // needs half its height as y. The ground itself is 1 thick and centred at -0.5, which puts its
  // surface at 0.
  SceneObject& o = s.create(name);
  o.localPosition = center;
  o.localScale = size;
  auto& r = o.add<MeshRenderer>();
  r.primitive = shape;
  r.material->color = color;
  if (collides) o.add<Collider>();
  return o;
}

void buildYard(Scene& s) {
  SceneObject& sun = s.create("Sun");
  sun.localRotation = Quat::euler(50, 35);
  auto& light = sun.add<Light>();
  light.fogStart = 60;
  light.fogEnd = 220;

  solid(s, "Ground", {0, -0.5f, 0}, {70, 1, 90}, Color::rgb(118, 128, 96));
  const Color wall = Color::rgb(150, 140, 122);
  // The walls are centred on the edges of the 70 by 90 ground and are 1 thick, so the free space
  // inside is 69 by 89.
  solid(s, "WallNorth", {0, 2.5f, 45}, {70, 5, 1}, wall);
  solid(s, "WallSouth", {0, 2.5f, -45}, {70, 5, 1}, wall);
  solid(s, "WallEast", {35, 2.5f, 0}, {1, 5, 90}, wall);
  solid(s, "WallWest", {-35, 2.5f, 0}, {1, 5, 90}, wall);
  // The firing line: a low bench to lean over, stripes on the ground every 10 m.
  solid(s, "Bench", {0, 0.45f, -17}, {8, 0.9f, 0.6f}, Color::rgb(120, 84, 52));
  // Six stripes at z = -10, 0, 10, 20, 30 and 40. They rise 0.02 above the ground to stay visible
  // and have no collider, so nothing catches on them.
  for (int i = 0; i < 6; ++i)
    solid(s, "Stripe", {0, 0.01f, -10.0f + 10 * static_cast<float>(i)}, {60, 0.02f, 0.15f},
          Color::rgb(230, 230, 220), false);

  // Target wall with rings, to read spread and recoil from the holes' spread.
  solid(s, "TargetWall", {-20, 2.5f, 25}, {10, 5, 0.5f}, Color::rgb(210, 205, 190));
  // Diameters shrink from 3.2 through 2.4 and 1.6 to 0.8, red and white in turn. Each smaller disc
  // is centred 0.01 nearer the player, from 24.70 to 24.67, so it shows in front of the larger
  // one; the wall's face is at 24.75.
  for (int ring = 0; ring < 4; ++ring) {
    const float step = static_cast<float>(ring);
    float d = 3.2f - step * 0.8f;
    SceneObject& r = solid(s, "Ring", {-20, 2.2f, 24.7f - step * 0.01f}, {d, 0.02f, d},
                           ring % 2 ? Color::rgb(240, 240, 240) : Color::rgb(200, 40, 40), false,
                           Primitive::Cylinder);
    // A cylinder's axis points up, so a pitch of 90 degrees turns its flat end towards the firing
    // line.
    r.localRotation = Quat::euler(90, 0);
  }

  const Color crate = Color::rgb(140, 110, 70);
  for (Vec3 at :
       {Vec3{-8, 1, 2}, Vec3{9, 1, 6}, Vec3{-2, 1, 14}, Vec3{14, 1, 18}, Vec3{-14, 1, 10}})
    solid(s, "Cover", at, {2, 2, 2}, crate);
  // Loose crates that bullets and blasts push around.
  for (int i = 0; i < 4; ++i) {
    // Two columns by two rows: i % 2 picks the column and i / 2 the row, so crate 3 is at x =
    // -4.3, y = 1.05. A step of 0.7 for crates of 0.6 leaves a gap of 0.1, which keeps the bodies
    // from starting inside one another.
    SceneObject& c = solid(
        s, "LooseCrate",
        {-5.0f + static_cast<float>(i % 2) * 0.7f, 0.35f + static_cast<float>(i / 2) * 0.7f, -8},
        {0.6f, 0.6f, 0.6f}, Color::rgb(170, 130, 80));
    c.add<RigidBody>().mass = 8;
  }
}

// The parent object carries the collider, the explosion script and its sound source; the drum and
// band are children for looks and have no collider. The clip is synthesised once and assigned to
// all four barrels.
void buildBarrels(Scene& s) {
  SoundClip boom = ClipSynth::explosion("explosionSound");
  for (Vec3 at : {Vec3{-3, 0.6f, 8}, Vec3{6, 0.6f, 11}, Vec3{1, 0.6f, 19}, Vec3{-10, 0.6f, 16}}) {
    SceneObject& b = s.create("Barrel");
    b.localPosition = at;
    // A height of 1.2 around y = 0.6 makes the capsule reach from the ground to 1.2, and its
    // radius of 0.35 matches the drum's width of 0.7.
    auto& c = b.add<Collider>();
    c.shape = ColliderShape::Capsule;
    c.radius = 0.35f;
    c.height = 1.2f;
    SceneObject& body = solid(s, "Drum", at, {0.7f, 0.6f, 0.7f}, Color::rgb(190, 40, 30), false,
                              Primitive::Cylinder);
    body.setParent(&b);
    // Set after setParent, because from then on the position counts from the barrel's centre; the
    // world position given at creation would be wrong here.
    body.localPosition = {};
    SceneObject& band = solid(s, "Band", at, {0.72f, 0.05f, 0.72f}, Color::rgb(240, 200, 40), false,
                              Primitive::Cylinder);
    band.setParent(&b);
    band.localPosition = {0, 0.2f, 0};
    auto& barrel = b.add<ExplosiveBarrel>();
    barrel.source = &b.add<SoundSource>();
    barrel.explosionSound = boom;
  }
}

std::vector<WaypointGroup*> buildRoutes(Scene& s) {
  const std::vector<std::vector<Vec3>> routes = {
      {{-12, 0, 4}, {-4, 0, 4}, {-4, 0, 12}, {-12, 0, 12}},
      {{4, 0, 8}, {12, 0, 8}, {12, 0, 14}, {4, 0, 14}},
      {{-6, 0, 22}, {8, 0, 22}, {8, 0, 30}, {-6, 0, 30}},
  };
  std::vector<WaypointGroup*> groups;
  for (std::size_t i = 0; i < routes.size(); ++i) {
    SceneObject& g = s.create("Route" + std::to_string(i + 1));
    groups.push_back(&g.add<WaypointGroup>());
    // Waypoints are created in walking order as children of their route, and the first one is
    // meant as the place where an enemy enters.
    for (std::size_t k = 0; k < routes[i].size(); ++k)
      s.create("Waypoint" + std::to_string(k + 1), &g).localPosition = routes[i][k];
  }
  return groups;
}

void buildPickup(Scene& s) {
  SceneObject& kitBox =
      solid(s, "HealthPack", {3, 0.25f, -15.5f}, {0.6f, 0.5f, 0.4f}, Color::rgb(240, 240, 240));
  kitBox.setTag("Usable");
  SceneObject& cross = solid(s, "Cross", {}, {0.9f, 0.3f, 0.3f}, Color::rgb(200, 30, 30), false);
  // Under the box, position and scale become fractions of the box's size. A local width of 0.6
  // gives 0.6 * 0.6 = 0.36 m, and a height of 0.52 puts the cross 0.26 m above the centre, just
  // over the lid at 0.25.
  cross.setParent(&kitBox);
  cross.localPosition = {0, 0.52f, 0};
  cross.localScale = {0.6f, 0.08f, 0.2f};
}

TextLabel& text(Scene& s, SceneObject& canvas, const std::string& name, Vec2 anchor, Vec2 offset,
                Vec2 size, const std::string& value, float fontSize, Color color) {
  SceneObject& o = s.create(name, &canvas);
  o.add<RectTransform>().at(anchor, offset, size);
  auto& t = o.add<TextLabel>();
  t.text = value;
  t.fontSize = fontSize;
  t.color = color;
  t.bold = true;
  return t;
}

void buildKitRange(Scene& s) {
  buildYard(s);
  buildBarrels(s);
  std::vector<WaypointGroup*> routes = buildRoutes(s);
  buildPickup(s);

  SceneObject& kitObject = s.create("ShooterKit");
  auto& kit = kitObject.add<ShooterKit>();
  auto& range = kitObject.add<KitRangeReports>();
  // The reports object must be connected and its template filled before enemies are spawned at the
  // end of this function.
  kit.reports = &range;
  range.enemyTemplate = makeEnemyTemplate();

  FpsPlayerRig rig = buildFpsPlayer(s, {{0, 1, -20}, {}});
  range.player = rig.player;

  SceneObject& canvas = s.create("Canvas");
  canvas.add<Canvas>();
  buildPlayerControls(s, canvas, rig);
  buildPlayerHud(s, canvas, rig);
  // Starts empty and stays so until the first hit, kill or headshot makes KitRangeReports write
  // the line.
  range.scoreText =
      &text(s, canvas, "Score", {0.5f, 0}, {0, 40}, {900, 50}, "", 34, Color{1, 1, 1, 1});
  range.bannerText = &text(s, canvas, "Headshot", {0.5f, 0.3f}, {}, {700, 90}, "HEADSHOT", 72,
                           Color::rgb(255, 80, 60));
  // Hidden from the start; bannerFor switches the object on for a moment after a headshot.
  range.bannerText->object().setActive(false);
  TextLabel& help =
      text(s, canvas, "Help", {0.5f, 0}, {0, 90}, {1600, 40}, "", 22, Color{1, 1, 1, 0.7f});
  DevicePrompt& prompt = help.object().add<DevicePrompt>();
  prompt.label = &help;
  // Names in braces stand for actions, with a pad: prefix for the gamepad, so the texts need not
  // spell out those bindings. Weapon keys 1-7 and LB/RB are written out and must be edited by
  // hand.
  prompt.keyboardText =
      "{MoveForward}{MoveLeft}{MoveBack}{MoveRight} move  {Sprint} sprint  {Jump} jump  mouse look "
      "({FreeMouse} frees it)  {Fire} fire  {Reload} reload  1-7 or {NextWeapon} weapons  {Use} "
      "use";
  prompt.padText =
      "left stick move  {pad:Sprint} sprint  {pad:Jump} jump  right stick look  {pad:Fire} fire  "
      "{pad:Reload} reload  LB/RB weapons  {pad:Use} use";
  prompt.touchText = "left half move  right half look  buttons fire, reload, jump, switch and use";

  // Comes last because spawnEnemy copies the template set above and places the enemy on a finished
  // route.
  for (WaypointGroup* route : routes) range.spawnEnemy(*route);
}

}  // namespace

void registerKitRangeScenes(Engine& engine) {
  engine.scenes().add("KitRange", buildKitRange);
}

}  // namespace wb
