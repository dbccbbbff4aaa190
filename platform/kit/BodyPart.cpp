/*
 * Scales a hit by this part's factor and hands a copy to the enemy, then judges a headshot from
 * what that hit left.
 */
#include "platform/kit/BodyPart.h"

#include "platform/kit/EnemyDamage.h"
#include "platform/kit/ShooterKit.h"
#include "platform/runtime/Engine.h"

namespace wb {

void BodyPart::ApplyDamage(const DamageInfo& info) {
  if (!enemy) {
    engine().log().line("BodyPart \"" + object().path() + "\" has no enemy; hit ignored");
    return;
  }
  DamageInfo passed = info;
  passed.amount =
      info.explosion ? info.amount : info.amount * damageFactor;  // blasts are not aimed
  passed.bodyPart = this;
  enemy->ApplyDamage(passed);

  ShooterKit* kit = shooterKit(scene());
  float limit = kit ? kit->headshotDistance : 15;
  bool close = Vec3::distance(object().position(), info.attackerPosition) < limit;
  // Must run after the enemy's ApplyDamage, which lowers the hitPoints tested here; tested
  // earlier, the killing bullet would not count.
  if (info.fromPlayer && !info.explosion && isHead() && !headshotCounted && enemy->hitPoints <= 0 &&
      close) {
    if (!kit || kit->playHeadshotSound) engine().audio().playOneShot(headshotSound, 0.6f);
    headshotCounted = true;
    kitReports(scene()).Headshot(*this);
  }
}

}  // namespace wb
