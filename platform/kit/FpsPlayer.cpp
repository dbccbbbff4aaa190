/*
 * Keeps the player's hit points and passes each change on to the read-outs, the scene's kit
 * reports, sound, rumble and the red flash. Hits come in through receiveDamage, which adds the
 * direction indicator to what ApplyDamage does; healing comes in through HealPlayer, which may
 * turn into damage. Both paths end in die when the points run out, and dead_ then blocks further
 * changes through them.
 */
#include "platform/kit/FpsPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundSource.h"
#include "platform/kit/DamageIndicator.h"
#include "platform/kit/HapticPulses.h"
#include "platform/kit/ScreenFade.h"
#include "platform/kit/ShooterKit.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace wb {
namespace {

// Strong enough to feel each hit, faint enough that a burst of fire does not hide the enemy
// behind a red screen.
constexpr float kHurtFlashAlpha = 0.28f;

}  // namespace

void FpsPlayer::reflect(Reflection& r) {
  WB_FIELD(r, hitPoints);
  WB_FIELD(r, maximumHitPoints);
  WB_REF(r, healthSlider);
  WB_REF(r, healthText);
  r.op("ApplyDamage10", [this] { ApplyDamage(10); });
}

void FpsPlayer::Start() {
  refreshReadouts();
}

void FpsPlayer::Update() {
  if (!hurtFlash || flash_ <= 0) return;
  // Falls by 3 per real second, so a full flash is gone in a third of a second even when game time
  // is slowed.
  flash_ = std::max(0.0f, flash_ - static_cast<float>(time().unscaledDeltaTime) * 3.0f);
  hurtFlash->color.a = kHurtFlashAlpha * flash_;
  if (flash_ <= 0) hurtFlash->object().setActive(false);
}

std::string FpsPlayer::healthTextFor(float hp) {
  // nearbyint rounds halves to even in the default rounding mode. A killing hit takes the
  // points below zero, but the read-out stops at 0.
  return std::to_string(std::max(0LL, static_cast<long long>(std::nearbyint(hp))));
}

void FpsPlayer::refreshReadouts() {
  if (healthSlider) {
    healthSlider->minValue = 0;
    healthSlider->maxValue = maximumHitPoints;
    healthSlider->setValue(hitPoints);
  }
  if (healthText) healthText->text = healthTextFor(hitPoints);
}

void FpsPlayer::HealPlayer(float amount, bool fromFoodOrDrink) {
  if (dead_ || hitPoints < 1) return;
  // At 90 of 100 points a heal of 25 is cut: the points become 100, while the report still carries
  // the full 25.
  const bool cut = hitPoints + amount > maximumHitPoints;
  if (cut) {
    hitPoints = maximumHitPoints;
  } else if (amount >= 0 || fromFoodOrDrink) {
    // Bad food takes its points here without the hurt sound, flash or rumble of ApplyDamage.
    hitPoints += amount;
  } else {
    // ApplyDamage refreshes, reports and handles death itself, so going on from here would report
    // the change twice.
    ApplyDamage(-amount);
    return;
  }
  refreshReadouts();
  kitReports(scene()).PlayerHealed(amount, fromFoodOrDrink, hitPoints, cut);
  if (hitPoints <= 0) die();  // spoiled food can finish a weak player
}

void FpsPlayer::ApplyDamage(float damage) {
  if (dead_ || damage < 0) return;
  hitPoints -= damage;
  refreshReadouts();
  if (voice && !hurtSound.empty()) voice->playOneShot(hurtSound, 0.8f);
  if (hurtFlash) {
    flash_ = 1;
    hurtFlash->object().setActive(true);
    hurtFlash->color.a = kHurtFlashAlpha;
  }
  kitReports(scene()).PlayerDamaged(hitPoints);
  // A killing hit gets only the death rumble. A hit of 10 out of 100 gives a share of 0.4, so the
  // heavy motor runs at 0.5.
  if (hitPoints <= 0)
    die();
  else
    engine().app().rumble(HapticPulses::hurt(damage, maximumHitPoints));
}

void FpsPlayer::receiveDamage(const DamageInfo& info) {
  if (dead_ || info.amount < 0) return;
  ApplyDamage(info.amount);
  if (damageIndicator) damageIndicator->showFrom(info.attackerPosition);
}

void FpsPlayer::die() {
  if (dead_) return;
  // Set before the report goes out, so damage or healing that a listener triggers is turned away.
  dead_ = true;
  engine().app().rumble(HapticPulses::death());
  if (voice && !deathSound.empty()) voice->playOneShot(deathSound);
  if (fade) fade->fadeOut(deathFadeSeconds);
  kitReports(scene()).PlayerDied();
}

}  // namespace wb
