#pragma once

#include <string>

#include "platform/audio/SoundClip.h"
#include "platform/kit/DamageInfo.h"
#include "platform/runtime/Behaviour.h"

namespace wb {

class Slider;
class TextLabel;
class ScreenFade;
class Image;
class SoundSource;
class DamageIndicator;

// The player's health: hit points and maximum, damage, heal and death, and the health read-outs
// (a slider and a text of the hit points rounded to the nearest whole number, halves to even).
// Death plays the death sound, starts a fade to black over `deathFadeSeconds` real seconds and
// then reports; the player can then no longer move, shoot or be hurt.
class FpsPlayer final : public Behaviour, public DamageReceiver {
 public:
  const char* className() const override { return "FpsPlayer"; }
  void reflect(Reflection& r) override;
  void Start() override;
  void Update() override;

  float hitPoints = 100;
  float maximumHitPoints = 100;
  Slider* healthSlider = nullptr;
  TextLabel* healthText = nullptr;
  Color healthTextNormalColor{1, 1, 1, 1};
  ScreenFade* fade = nullptr;
  Image* hurtFlash = nullptr;                  // a red overlay that flashes on each hit
  DamageIndicator* damageIndicator = nullptr;  // points toward the source of each hit
  SoundSource* voice = nullptr;
  SoundClip deathSound;
  SoundClip hurtSound;
  float deathFadeSeconds = 3;

  // Heals a living player (1 hit point or more), clamped at the maximum. A negative amount
  // that is not from food or drink is damage instead.
  void HealPlayer(float amount, bool fromFoodOrDrink);
  void ApplyDamage(float damage);
  void receiveDamage(const DamageInfo& info) override;
  bool dead() const { return dead_; }
  void refreshReadouts();

  // The health text for a number of hit points; never below "0".
  static std::string healthTextFor(float hitPoints);

 private:
  void die();
  bool dead_ = false;
  float flash_ = 0;
};

}  // namespace wb
