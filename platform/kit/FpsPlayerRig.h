#pragma once

#include <vector>

#include "platform/runtime/Math.h"

namespace wb {

class Scene;
class SceneObject;
class FpsPlayer;
class PlayerMotor;
class PlayerControls;
class PlayerUse;
class WeaponManager;
class Camera;
class Collider;
class Slider;
class TextLabel;
class Image;
class ScreenFade;
class DamageIndicator;
class ViewModelFit;
class AimAssist;

// The pieces of a built player, for scene builders to wire. HUD pointers stay nullptr until
// buildPlayerHud has run.
struct FpsPlayerRig {
  SceneObject* root = nullptr;  // FpsPlayer, PlayerMotor, PlayerControls, PlayerUse, capsules
  FpsPlayer* player = nullptr;
  PlayerMotor* motor = nullptr;
  PlayerControls* controls = nullptr;
  AimAssist* aimAssist = nullptr;  // off until the game hands in its setting
  PlayerUse* use = nullptr;
  WeaponManager* weapons = nullptr;
  Collider* body = nullptr;     // the capsule that blocks and takes enemy bullets
  Collider* trigger = nullptr;  // a slightly larger trigger capsule for walk-in pick-ups
  SceneObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  std::vector<SceneObject*> weaponObjects;  // the weapon order, entry 0 the fallback
  ViewModelFit* viewModelFit = nullptr;     // on the weapon mount; its canvas is the controls'

  SceneObject* hud = nullptr;
  Slider* healthSlider = nullptr;
  TextLabel* healthText = nullptr;
  TextLabel* ammoText = nullptr;
  TextLabel* weaponNameText = nullptr;
  TextLabel* usePrompt = nullptr;
  Image* crosshair = nullptr;
  Image* hitMarker = nullptr;
  Image* headHitMarker = nullptr;
  Image* hurtFlash = nullptr;
  DamageIndicator* damageIndicator = nullptr;
  ScreenFade* fade = nullptr;
  SceneObject* controlsPanel = nullptr;  // set by buildPlayerControls
};

// The player at a placement (the capsule's centre): body, camera, the seven weapons of the
// weapon order (the fallback owned, the others not) and the weapon manager, tuned from content/.
FpsPlayerRig buildFpsPlayer(Scene& scene, const Placement& at);

}  // namespace wb
