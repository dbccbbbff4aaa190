#pragma once

#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

class Weapon;
class PlayerControls;
class PlayerMotor;
class FpsPlayer;
class SoundSource;
class TextLabel;
class Image;

// The player's guns: the weapon order (entry 0 the kit's fallback, then the shop's weapons from
// pistol to heavy gun), the weapon in hand, firing through the kit's hit path from the camera,
// reloads, and the feedback of a shot (muzzle flash, view kick, model kick, impact sparks, and
// on the crosshair a hit marker, a distinct one for a hit on a head, and a kill colour). Its first
// frame selects `firstWeapon` when owned, else entry 0, and then hands over to the game's
// WeaponManagerStarted report. A weapon in hand that runs dry is swapped for the fallback, entry
// 0, as a soldier draws the sidearm.
class WeaponManager : public Behaviour {
 public:
  const char* className() const override { return "WeaponManager"; }
  void reflect(Reflection& r) override;
  void Start() override;
  void Update() override;

  std::vector<SceneObject*> weaponOrder;
  int firstWeapon = 0;
  SceneObject* aimFrom = nullptr;  // the camera's object
  PlayerControls* controls = nullptr;
  PlayerMotor* motor = nullptr;
  FpsPlayer* player = nullptr;
  SoundSource* source = nullptr;
  TextLabel* ammoText = nullptr;
  TextLabel* weaponNameText = nullptr;
  Image* crosshair = nullptr;
  Image* hitMarker = nullptr;      // shown briefly after a shot that hit an enemy's body
  Image* headHitMarker = nullptr;  // instead of it when a pellet hit a head

  // Every weapon owned, with full ammunition.
  void GiveAllWeapons();
  void SelectWeapon(int index);
  int currentWeapon() const { return current_; }
  Weapon* weapon(int index) const;
  Weapon* current() const { return weapon(current_); }
  // One trigger pull now if the weapon in hand is ready; true when it fired.
  bool fire();
  // Starts a reload when the magazine is not full and there is reserve ammunition.
  bool reload();
  // The next owned weapon in the order (direction 1) or the one before (-1), wrapping round.
  void selectNext(int direction = 1);

 private:
  void tick(Weapon& w, float dt);
  void refreshHud();
  void showHitMarker(bool head, bool kill);

  int current_ = -1;
  float flashLeft_ = 0;
  float markerLeft_ = 0;
  float hitMarkerLeft_ = 0;
  float kick_ = 0;
  Vec3 restPosition_;
};

}  // namespace wb
