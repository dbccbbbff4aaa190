/*
 * Assembles the common base of a fight scene and returns pointers to the parts its caller goes on
 * to use. The arena comes first because the player rig needs a spawn point, and the rig comes
 * before the weapon setup, which copies its weapon objects.
 */
#include "scenes/FightSetup.h"

#include "foundation/PlayerAssistSettings.h"
#include "level/EnemySpawnScript.h"
#include "level/LevelKitReports.h"
#include "level/SetPlayerWeapon.h"
#include "level/playerTrigger.h"
#include "platform/kit/AimAssist.h"
#include "platform/kit/ShooterKit.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "scenes/GameplayArena.h"

namespace wb {
namespace {

void addPlayerWeaponSetup(Scene& scene, FpsPlayerRig& rig, LevelKitReports& reports) {
  SetPlayerWeapon& setup = scene.create("SetPlayerWeapon").add<SetPlayerWeapon>();
  // Entry 0 is left out of the shop weapons, so seven rig entries give six; the check keeps
  // begin() + 1 valid.
  if (!rig.weaponObjects.empty())
    setup.weapons.assign(rig.weaponObjects.begin() + 1, rig.weaponObjects.end());
  reports.startingWeapon = &SetPlayerWeapon::startingWeapon;
  rig.root->add<playerTrigger>();
}

}  // namespace

FightSetup buildFightSetup(Scene& scene, const ArenaDescription& arena) {
  FightSetup f;
  f.spawns = buildArena(scene, arena);
  // Needs at least one player spawn, as front() on an empty list is undefined.
  f.rig = buildFpsPlayer(scene, arena.playerSpawns.front());
  f.rig.camera->clearColor = arena.sky;
  Engine& engine = scene.engine();
  // Reads the setting at each call, so a later change is picked up.
  f.rig.aimAssist->levelSetting = [&engine] { return aimAssistSetting(engine); };

  SceneObject& kitObject = scene.create("ShooterKit");
  ShooterKit& kit = kitObject.add<ShooterKit>();
  LevelKitReports& reports = kitObject.add<LevelKitReports>();
  kit.reports = &reports;
  // The headshot report plays the sound player's headShotSound; the kit's would double it.
  kit.playHeadshotSound = false;
  f.reports = &reports;
  addPlayerWeaponSetup(scene, f.rig, reports);

  f.counter = &scene.create("EnemySpawnScript").add<EnemySpawnScript>();
  return f;
}

}  // namespace wb
