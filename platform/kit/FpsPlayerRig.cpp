/*
 * Builds the player as a tree: a root with health, controls, movement, colliders and weapon
 * manager, a camera object below it, and a weapon mount below the camera. Tuning is loaded first,
 * then each component is added and pointed at the ones it works with, so a component must exist
 * before a later one refers to it. The root stays inactive until all of this is wired. The
 * returned rig holds plain pointers into the scene for further wiring.
 */
#include "platform/kit/FpsPlayerRig.h"

#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoundSource.h"
#include "platform/kit/AimAssist.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/KitTuning.h"
#include "platform/kit/PlayerControls.h"
#include "platform/kit/PlayerMotor.h"
#include "platform/kit/PlayerUse.h"
#include "platform/kit/ViewModelFit.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/kit/WeaponModels.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"

namespace wb {

FpsPlayerRig buildFpsPlayer(Scene& scene, const Placement& at) {
  Log& log = scene.engine().log();
  PlayerTuning tuning = KitTuning::loadPlayer(log);
  std::vector<WeaponTuning> weapons = KitTuning::loadWeapons(log);

  FpsPlayerRig rig;
  SceneObject& root = scene.create("Player");
  root.localPosition = at.position;
  root.localRotation = at.rotation;
  root.setTag("Player");
  rig.root = &root;
  // Built switched off, so every collider registers with its final shape.
  root.setActive(false);

  auto& voice = root.add<SoundSource>();
  rig.player = &root.add<FpsPlayer>();
  // Both are set from the one tuned value, so the player starts at full health.
  rig.player->hitPoints = rig.player->maximumHitPoints = tuning.hitPoints;
  rig.player->voice = &voice;
  rig.player->hurtSound = ClipSynth::hurt("hurtSound");
  rig.player->deathSound = ClipSynth::death("deathSound");

  rig.controls = &root.add<PlayerControls>();
  rig.controls->mouseSensitivity = tuning.mouseSensitivity;
  rig.controls->touchSensitivity = tuning.touchSensitivity;

  rig.motor = &root.add<PlayerMotor>();
  rig.motor->walkSpeed = tuning.walkSpeed;
  rig.motor->sprintSpeed = tuning.sprintSpeed;
  rig.motor->jumpSpeed = tuning.jumpSpeed;
  rig.motor->gravity = tuning.gravity;
  rig.motor->controls = rig.controls;
  rig.motor->player = rig.player;

  rig.body = &root.add<Collider>();
  rig.body->shape = ColliderShape::Capsule;
  // The capsule copies the motor's own radius and height, so the shape that bullets hit matches
  // the one the motor is set up with. Change the size in the motor, not here.
  rig.body->radius = rig.motor->radius;
  rig.body->height = rig.motor->height;

  rig.trigger = &root.add<Collider>();
  rig.trigger->shape = ColliderShape::Capsule;
  // A quarter of a metre wider than the body, so a pick-up is touched slightly before the body
  // itself reaches it.
  rig.trigger->radius = rig.motor->radius + 0.25f;
  rig.trigger->height = rig.motor->height + 0.2f;
  rig.trigger->isTrigger = true;

  SceneObject& eye = scene.create("PlayerCamera", &root);
  eye.localPosition = {0, rig.motor->eyeHeight, 0};
  rig.cameraObject = &eye;
  rig.camera = &eye.add<Camera>();
  rig.camera->fieldOfView = 65;
  rig.camera->nearClip = 0.03f;
  // The motor was added before the camera object existed, so this link can only be made now.
  rig.motor->cameraObject = &eye;

  rig.aimAssist = &root.add<AimAssist>();
  rig.aimAssist->tuning = KitTuning::loadAimAssist(log);
  rig.aimAssist->cameraObject = &eye;
  rig.motor->aimAssist = rig.aimAssist;

  SceneObject& mount = scene.create("WeaponMount", &eye);
  mount.localScale = {0.7f, 0.7f, 0.7f};  // models are drawn life size, held a little small
  mount.localPosition = {0.18f, 0, 0};    // right of centre until the screen's shape is known
  rig.viewModelFit = &mount.add<ViewModelFit>();
  rig.viewModelFit->camera = rig.camera;
  // The slot number is the index in the loaded list, and weaponObjects keeps the same order, which
  // the weapon manager takes over below.
  for (int slot = 0; slot < static_cast<int>(weapons.size()); ++slot)
    rig.weaponObjects.push_back(
        &buildWeapon(scene, mount, slot, weapons[static_cast<std::size_t>(slot)]));
  // Needs at least one loaded weapon. Entry 0 is the fallback, so the player starts with a gun in
  // hand's reach.
  rig.weaponObjects[0]->get<Weapon>()->owned = true;

  rig.weapons = &root.add<WeaponManager>();
  rig.weapons->weaponOrder = rig.weaponObjects;
  rig.weapons->aimFrom = &eye;
  rig.weapons->controls = rig.controls;
  rig.weapons->motor = rig.motor;
  rig.weapons->player = rig.player;
  // Weapon sounds share the source that also plays the player's hurt and death sounds.
  rig.weapons->source = &voice;

  rig.use = &root.add<PlayerUse>();
  rig.use->aimFrom = &eye;
  rig.use->controls = rig.controls;
  rig.use->reach = tuning.useReach;
  // Switched on last, when tuning, references and weapons are all in place for the components to
  // find.
  root.setActive(true);
  return rig;
}

}  // namespace wb
