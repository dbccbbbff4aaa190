/*
 * Describes three arenas as plain data and registers a scene builder for each. A description
 * carries the layout, light, fog, enemy looks, level table name and music root. buildGameplayScene
 * builds the fight setup from it first, wires the resulting player, spawns and enemy counter into
 * a level manager, and adds the interface near the end, because that needs the rig, the manager
 * and the counter to exist. The builders hold their own copies of the descriptions, so building a
 * scene again starts from the same data.
 */
#include <cmath>
#include <string>
#include <vector>

#include "foundation/StoreKeys.h"
#include "level/BossEnemy.h"
#include "level/CameraShake.h"
#include "level/Enemy.h"
#include "level/EnemySpawnScript.h"
#include "level/LevelManagerScript.h"
#include "platform/content/ContentPaths.h"
#include "platform/kit/FpsPlayerRig.h"
#include "platform/runtime/Engine.h"
#include "results/FinalGameOver.h"
#include "scenes/FightSetup.h"
#include "scenes/GameplayArena.h"
#include "scenes/GameplayInterface.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneSounds.h"
#include "scenes/StoreLinks.h"

namespace wb {
namespace {

// `count` blocks on a ring around the centre, between the enemy routes.
void coverRing(std::vector<CoverBlock>& out, int count, float radius, Vec3 size,
               std::initializer_list<Color> colors, float offsetDegrees = 0) {
  // Copied into a vector because an initializer_list cannot be indexed. The list must hold at
  // least one colour when count is above zero, since the modulo below divides by its size; a count
  // of zero adds nothing.
  std::vector<Color> palette(colors);
  for (int i = 0; i < count; ++i) {
    // Angles run from +Z towards +X. With 8 blocks and an offset of 33.5, block 1 stands at 45 +
    // 33.5 = 78.5 degrees and gets a yaw of 168.5.
    const float at =
        (360.0f * static_cast<float>(i) / static_cast<float>(count) + offsetDegrees) * kDegToRad;
    // Half the height as y stands the block on ground level 0. The extra 90 degrees lays size.z
    // along the ring and size.x along the radius, so a wide block becomes a spoke and a deep one
    // follows the circle.
    out.push_back({{std::sin(at) * radius, size.y / 2, std::cos(at) * radius},
                   size,
                   palette[static_cast<std::size_t>(i) % palette.size()],
                   at * kRadToDeg + 90});
  }
}

// Mode 0: a harbour at noon, stacked shipping containers, painted lanes.
ArenaDescription harbourDocks() {
  // wallHeight and lightIntensity are not assigned here, so this arena runs on the defaults of
  // ArenaDescription, while the other two arenas set both.
  ArenaDescription a;
  a.sceneName = sceneNames::kGamePlay4;
  a.title = "HARBOUR DOCKS";
  a.levelTable = "levels_mode0.csv";
  a.halfWidth = 32;
  a.halfDepth = 27;
  a.sky = Color::rgb(120, 172, 228);
  a.ground = Color::rgb(112, 116, 124);
  a.groundStripe = Color::rgb(226, 184, 40);
  a.wall = Color::rgb(54, 66, 88);
  a.lightColor = Color::rgb(255, 246, 228);
  a.lightPitch = 55;
  a.lightYaw = 35;
  a.ambient = Color::rgb(96, 108, 128);
  a.fogColor = Color::rgb(168, 196, 226);
  a.fogStart = 45;
  a.fogEnd = 170;
  const Color red = Color::rgb(178, 52, 40), blue = Color::rgb(36, 92, 160),
              green = Color::rgb(48, 126, 72), orange = Color::rgb(214, 112, 30);
  // Four colours over eight blocks repeat after half a turn, so blocks opposite each other match:
  // red stands at 33.5 and at 213.5 degrees.
  coverRing(a.cover, 8, 16, {2.4f, 2.6f, 6}, {red, blue, green, orange}, 33.5f);
  // Spans 0 to 2.6 in height; the next one is centred at 3.9 and spans 2.6 to 5.2, so the two
  // touch without overlapping. Changing one height means moving the other centre.
  a.cover.push_back({{0, 1.3f, 0}, {6, 2.6f, 2.4f}, blue, 0});
  a.cover.push_back({{0, 3.9f, 0}, {6, 2.6f, 2.4f}, red, 0});  // stacked, the docks' landmark
  a.cover.push_back({{-24, 4, 20}, {1.2f, 8, 1.2f}, orange, 0, true});  // crane legs
  a.cover.push_back({{-20, 4, 20}, {1.2f, 8, 1.2f}, orange, 0, true});
  // The legs end at 8, and the beam, 0.8 thick around 8.4, rests on them from 8.0 to 8.8.
  a.cover.push_back({{-22, 8.4f, 20}, {6, 0.8f, 1.4f}, orange, 0, false});
  a.playerSpawns = ringSpawns(6, 8, 0);
  a.routes = ringRoutes(8, 22, 12);
  a.pickups = {{10, 0, -4}, {-10, 0, 4}, {4, 0, 10}, {-4, 0, -10}};
  a.enemyLooks = {{"Docker", Color::rgb(40, 54, 84), Color::rgb(34, 38, 48),
                   Color::rgb(214, 170, 135), Color::rgb(30, 36, 50)},
                  {"Rigger", Color::rgb(92, 96, 104), Color::rgb(44, 46, 52),
                   Color::rgb(170, 124, 92), Color::rgb(214, 112, 30)}};
  // Warm yellow reads on the navy walls, the grey quay and the noon sky alike.
  a.enemyOutline = Color::rgb(255, 226, 80);
  a.startWait = 3;
  a.musicRootHz = 110;
  return a;
}

// Mode 1: a desert outpost at sunset, low mud walls and crates round a watchtower.
ArenaDescription desertOutpost() {
  ArenaDescription a;
  a.sceneName = sceneNames::kGamePlay1;
  a.title = "DESERT OUTPOST";
  a.levelTable = "levels_mode1.csv";
  a.halfWidth = 28;
  a.halfDepth = 34;
  a.wallHeight = 3;
  a.sky = Color::rgb(236, 162, 112);
  a.ground = Color::rgb(198, 166, 114);
  a.groundStripe = Color::rgb(168, 136, 92);
  a.wall = Color::rgb(160, 118, 78);
  a.lightColor = Color::rgb(255, 196, 140);
  a.lightIntensity = 1.1f;
  a.lightPitch = 22;
  a.lightYaw = -60;
  a.ambient = Color::rgb(128, 96, 80);
  a.fogColor = Color::rgb(230, 176, 130);
  a.fogStart = 35;
  a.fogEnd = 150;
  const Color mud = Color::rgb(172, 128, 84), crate = Color::rgb(120, 84, 48);
  // As spokes 5 long around radius 15, these reach from 12.5 to 17.5; the crates of the next ring
  // begin near 18.2 and sit 18 degrees to the side, so the two rings stay apart.
  coverRing(a.cover, 7, 15, {5, 2.4f, 0.8f}, {mud}, 36);
  coverRing(a.cover, 7, 19, {1.6f, 2.6f, 1.6f}, {crate}, 18);  // crates stacked two high
  coverRing(a.cover, 5, 6, {2.6f, 1.1f, 0.6f}, {mud}, 0);      // knee walls by the tower
  a.cover.push_back({{0, 3, 0}, {3, 6, 3}, Color::rgb(140, 100, 66), 45});  // watchtower
  // The roof's underside is 6.3 - 0.3 = 6, the top of the tower. It shares the tower's 45 degree
  // yaw so that it overhangs evenly, by 0.6 on each side.
  a.cover.push_back({{0, 6.3f, 0}, {4.2f, 0.6f, 4.2f}, crate, 45, false});
  a.playerSpawns = ringSpawns(5, 9, 36);
  a.routes = ringRoutes(7, 24, 13, 14);  // the turns clear the mud-wall spokes
  a.pickups = {{7, 0, 7}, {-7, 0, -7}, {-12, 0, 6}};
  a.enemyLooks = {{"Raider", Color::rgb(196, 172, 120), Color::rgb(120, 96, 66),
                   Color::rgb(170, 124, 92), Color::rgb(150, 40, 36)},
                  {"Scout", Color::rgb(130, 120, 80), Color::rgb(96, 84, 60),
                   Color::rgb(214, 170, 135), Color::rgb(110, 100, 70)}};
  // Cold cyan against the warm mud, sand and sunset.
  a.enemyOutline = Color::rgb(90, 230, 255);
  a.startWait = 3;
  a.musicRootHz = 98;
  return a;
}

// Mode 2: a frozen base at night, a grid of concrete pillars and ice blocks under cold light.
ArenaDescription frozenBase() {
  ArenaDescription a;
  a.sceneName = sceneNames::kGamePlay2;
  a.title = "FROZEN BASE";
  a.levelTable = "levels_mode2.csv";
  a.halfWidth = 30;
  a.halfDepth = 30;
  a.wallHeight = 5;
  a.sky = Color::rgb(22, 32, 58);
  a.ground = Color::rgb(214, 224, 236);
  a.groundStripe = Color::rgb(150, 196, 226);
  a.wall = Color::rgb(66, 74, 88);
  a.lightColor = Color::rgb(170, 200, 255);
  a.lightIntensity = 0.75f;
  a.lightPitch = 60;
  a.lightYaw = 150;
  a.ambient = Color::rgb(60, 74, 110);
  a.fogColor = Color::rgb(36, 50, 80);
  a.fogStart = 22;
  a.fogEnd = 110;
  const Color pillar = Color::rgb(96, 104, 118), ice = Color::rgb(168, 220, 240);
  // Nine blocks are 40 degrees apart, so the offsets 20 and 40 put the ice of the next ring
  // halfway between the pillars: pillars at 20 and 60, ice at 40.
  coverRing(a.cover, 9, 17, {2.4f, 5, 2.4f}, {pillar}, 20);
  coverRing(a.cover, 9, 11, {3.2f, 2.2f, 1.4f}, {ice}, 40);
  coverRing(a.cover, 6, 5, {2.2f, 1.1f, 1.2f}, {ice}, 0);
  a.playerSpawns = ringSpawns(6, 8.5f, 15);
  a.routes = ringRoutes(9, 23, 12, 18);
  a.pickups = {{12, 0, 0}, {-12, 0, 0}, {0, 0, 12}, {0, 0, -12}};
  a.enemyLooks = {{"Trooper", Color::rgb(226, 230, 236), Color::rgb(150, 156, 166),
                   Color::rgb(214, 170, 135), Color::rgb(200, 206, 214)},
                  {"Commando", Color::rgb(36, 40, 48), Color::rgb(28, 30, 36),
                   Color::rgb(170, 124, 92), Color::rgb(20, 22, 26)}};
  // Hot orange against the night, the ice and the concrete.
  a.enemyOutline = Color::rgb(255, 120, 40);
  a.startWait = 3;
  a.musicRootHz = 82;
  return a;
}

void addSounds(Scene& scene, LevelManagerScript& m, const ArenaDescription& a) {
  SceneSounds sounds = addSceneSounds(scene, a.musicRootHz);
  m.backgroundMusic = sounds.backgroundMusic;
  m.soundEffects = sounds.soundEffects;
}

// Returns one template per look, in the arena's order, followed by the boss. With two looks the
// boss has index 2, so adding a look moves it. The loop takes each look by value, which lets it
// set the outline without touching the arena.
std::vector<Template> enemyTemplates(const ArenaDescription& a) {
  std::vector<Template> out;
  for (EnemyLook look : a.enemyLooks) {
    look.outline = a.enemyOutline;
    out.push_back(makeEnemyTemplate(look, [](SceneObject& body) { body.add<Enemy>(); }));
  }
  // The boss borrows the first look's colours, so an arena needs at least one enemy look.
  EnemyLook boss = a.enemyLooks.front();
  boss.outline = a.enemyOutline;
  boss.name = "Brute";
  boss.scale = 1.18f;
  boss.hitPoints = 160;
  out.push_back(makeEnemyTemplate(boss, [](SceneObject& body) {
    body.add<Enemy>();
    body.add<BossEnemy>();
  }));
  return out;
}

// Errors do not stop the build: the manager gets whatever levels were returned, and each message
// goes both to the log and into levelTableErrors. Two messages A and B end up there as A, a line
// break and B, with no break in front of the first.
void loadLevels(Scene& scene, LevelManagerScript& m, const ArenaDescription& a) {
  std::vector<std::string> errors;
  m.levels = loadLevelTable(contentPath(a.levelTable), errors);
  for (const std::string& e : errors) {
    scene.engine().log().line(e);
    m.levelTableErrors += (m.levelTableErrors.empty() ? "" : "\n") + e;
  }
}

void buildGameplayScene(Scene& scene, const ArenaDescription& a) {
  FightSetup fight = buildFightSetup(scene, a);
  // Refers into the local `fight`, so it is valid during this build; the manager keeps the root
  // and camera pointers, not the rig itself.
  FpsPlayerRig& rig = fight.rig;
  SceneObject& managerObject = scene.create("LevelManager");
  LevelManagerScript& m = managerObject.add<LevelManagerScript>();
  loadLevels(scene, m, a);
  m.instantiateEnemy = enemyTemplates(a);
  m.spawnPoints = fight.spawns;
  m.fpsPlayer = rig.root;
  m.playerCamera = rig.camera;
  m.startWait = a.startWait;
  addSounds(scene, m, a);
  scene.create("CameraShake").add<CameraShake>();

  FinalGameOver& results = buildGameplayInterface(scene, rig, m, *fight.counter, a.title);
  results.rateUsLink = StoreLinks::load(scene.engine().log()).rateUs;
}

}  // namespace

void registerGameplayScenes(Engine& engine) {
  registerPopupTemplate(engine);
  // Captured by value because the builder runs after this loop, when the temporary list of arenas
  // is gone.
  for (const ArenaDescription& arena : {harbourDocks(), desertOutpost(), frozenBase()})
    engine.scenes().add(arena.sceneName,
                        [arena](Scene& scene) { buildGameplayScene(scene, arena); });
}

}  // namespace wb
