/*
 * Turns the kit's combat events into score, popups, health displays and level steps. EnemyStart
 * prepares the popups that EnemyHit later makes, and EnemyHit sets the range in which EnemyHealth
 * places the bar. Kills pass through the wave rule to the level manager and then lower the enemy
 * counter. Manager and counter are looked up anew in each report that uses them and may be absent,
 * which skips just the steps that need them.
 */
#include "level/LevelKitReports.h"

#include "foundation/AudioScript.h"
#include "foundation/SceneChecks.h"
#include "level/EnemySpawnScript.h"
#include "level/FloatingTextController.h"
#include "level/LevelManagerScript.h"
#include "level/LevelRules.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace wb {
namespace {

const Color kWarningTint = Color::rgb(255, 214, 60);
const Color kCriticalTint = Color::rgb(235, 60, 50);

}  // namespace

void LevelKitReports::EnemyStart(EnemyDamage& /*enemy*/) {
  FloatingTextController::Initialize(scene());
}

void LevelKitReports::EnemyHit(float hitPointsBefore, EnemyDamage& enemy) {
  // The bar's top becomes the health before this hit: 70 before and 40 after read as 40 of 70.
  if (enemy.enemySlider) enemy.enemySlider->maxValue = hitPointsBefore;
  enemy.randomScore = engine().random().intRange(1, 11);
  if (LevelManagerScript* m = LevelManagerScript::instance.get())
    m->scorecount += enemy.randomScore;
  // Shows the same draw that was added to the score, and also runs without a manager.
  FloatingTextController::CreateFloatingText(scene(), std::to_string(enemy.randomScore),
                                             enemy.object().placement());
  engine().log().line("HitLocation");
}

void LevelKitReports::EnemyHealth(float hitPointsAfter, EnemyDamage& enemy) {
  if (enemy.enemySlider) enemy.enemySlider->setValue(hitPointsAfter > 0 ? hitPointsAfter : 0);
}

void LevelKitReports::Kill(EnemyDamage& /*enemy*/) {
  EnemySpawnScript* counter = EnemySpawnScript::instance.get();
  LevelManagerScript* m = LevelManagerScript::instance.get();
  if (m && counter) {
    // Asked before countKill below, so the rule sees the count without this kill's own decrement;
    // swapping the two would shift the count it judges by one.
    switch (levelRules::waveStep(counter->enemyCount, m->levelcomplete, m->mytime)) {
      case levelRules::WaveStep::NextWave:
        m->NextWave();
        engine().log().line("WaveSpawned");
        break;
      case levelRules::WaveStep::LogOnly:
        engine().log().line("WaveSpawned");
        break;
      case levelRules::WaveStep::HideBanner:
        if (m->WavesText) m->WavesText->object().setActive(false);
        break;
    }
  }
  if (counter) counter->countKill();
  if (m) m->HideHeadShotText();
}

void LevelKitReports::Headshot(BodyPart& /*part*/) {
  if (LevelManagerScript* m = LevelManagerScript::instance.get()) {
    // Stays up until Kill hides it through HideHeadShotText.
    setActiveIfSet(m->headShotText, true);
    ++m->headshotsCount;
    m->scorecount += 50;
  }
  AudioScript::Play(engine().log(), &AudioScript::PlayHeadShotSound);
}

void LevelKitReports::tintHealth(float hitPoints) {
  LevelManagerScript* m = LevelManagerScript::instance.get();
  FpsPlayer* player = scene().findFirst<FpsPlayer>(true);
  TextLabel* text = player ? player->healthText : nullptr;
  switch (levelRules::healthTint(hitPoints)) {
    case levelRules::HealthTint::Critical:
      if (text) text->color = kCriticalTint;
      // The other cases leave the overlay alone; clearing it is left to PlayerHealed.
      if (m) setActiveIfSet(m->painFade, true);
      break;
    case levelRules::HealthTint::Warning:
      if (text) text->color = kWarningTint;
      break;
    case levelRules::HealthTint::Normal:
      // A set text implies a found player, so the pointer holds here.
      if (text) text->color = player->healthTextNormalColor;
      break;
  }
}

void LevelKitReports::PlayerDamaged(float hitPoints) {
  tintHealth(hitPoints);
}

void LevelKitReports::PlayerHealed(float amount, bool fromFoodOrDrink, float hitPoints,
                                   bool cutAtMaximum) {
  // A heal cut at the maximum leaves the overlay as it was; a heal taken whole clears it, also
  // one that lands exactly on the maximum.
  if (!cutAtMaximum && (amount >= 0 || fromFoodOrDrink))
    if (LevelManagerScript* m = LevelManagerScript::instance.get())
      setActiveIfSet(m->painFade, false);
  // Runs after the overlay is cleared, so a heal that still leaves critical health shows it again.
  tintHealth(hitPoints);
}

void LevelKitReports::PlayerDied() {
  if (playerDied) {
    playerDied();
    return;
  }
  LevelManagerScript::instance.call(engine().log(), "LevelManagerScript",
                                    [](LevelManagerScript& m) { m.LevelFailed(); });
}

void LevelKitReports::UsePickup(SceneObject& pickup) {
  if (pickup.tag() != "Usable") return;
  if (LevelManagerScript* m = LevelManagerScript::instance.get()) ++m->healChances;
  // The pickup goes also in a scene without a manager, where no chance is added.
  pickup.setActive(false);
}

void LevelKitReports::WeaponManagerStarted(WeaponManager& weapons) {
  if (startingWeapon) {
    startingWeapon(weapons);
    return;
  }
  // Weapons are handed out first because the selection below checks ownership; without an owned
  // weapon 1 it falls back to 0.
  weapons.GiveAllWeapons();
  weapons.firstWeapon = 1;
  Weapon* first = weapons.weapon(1);
  weapons.SelectWeapon(first && first->owned ? 1 : 0);
}

}  // namespace wb
