/*
 * Takes the hits for one enemy, reports them to the kit and turns the first drop to zero into a
 * death. While the enemy lives, ApplyDamage plays the hurt sound and alerts the AI; otherwise die
 * starts the ragdoll or swaps the body, then schedules removal of the whole object.
 */
#include "platform/kit/EnemyDamage.h"

#include "platform/audio/SoundSource.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/HapticPulses.h"
#include "platform/kit/Ragdoll.h"
#include "platform/kit/ShooterKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Slider.h"

namespace wb {

void EnemyDamage::reflect(Reflection& r) {
  WB_FIELD(r, hitPoints);
  WB_FIELD(r, randomScore);
  WB_REF(r, enemySlider);
  WB_REF(r, livingBody);
}

// The full bar is taken from hitPoints here, so they must be set before Start runs.
void EnemyDamage::Start() {
  if (enemySlider) {
    enemySlider->minValue = 0;
    enemySlider->maxValue = hitPoints;
    enemySlider->setValue(hitPoints);
  }
  kitReports(scene()).EnemyStart(*this);
}

void EnemyDamage::ApplyDamage(const DamageInfo& info) {
  KitReports& reports = kitReports(scene());
  reports.EnemyHit(hitPoints, *this);
  if (hitPoints <= 0) return;  // a body still takes hits, but it is already dead
  hitPoints -= info.amount;
  if (hitPoints <= 0) hitPoints = 0;
  reports.EnemyHealth(hitPoints, *this);
  if (hitPoints > 0) {
    if (voice && !hurtSound.empty()) voice->playOneShot(hurtSound, 0.7f);
    if (ai) ai->alert(info.attackerPosition);
    return;
  }
  if (!died_) die(info);
}

namespace {

// The fallen lose their outline, so only the living stand out.
void clearOutlines(SceneObject& o) {
  if (auto* r = o.get<MeshRenderer>(); r && r->material) r->material->outline.a = 0;
  for (const auto& child : o.children()) clearOutlines(*child);
}

}  // namespace

void EnemyDamage::die(const DamageInfo& info) {
  died_ = true;
  if (info.fromPlayer) engine().app().rumble(HapticPulses::kill());
  clearOutlines(object());
  if (voice && !deathSound.empty()) voice->playOneShot(deathSound);
  ShooterKit* kit = shooterKit(scene());
  double corpseSeconds = kit ? kit->corpseSeconds : 6.0;
  if (ragdoll && !ragdoll->empty()) {
    // In the enemy template the bones are children of livingBody, so collapse is called while that
    // is still active.
    ragdoll->collapse(info);
    if (livingBody) livingBody->setActive(false);
    killReported_ = true;
    kitReports(scene()).Kill(*this);
  } else {
    if (livingBody) {
      if (replacementBody) scene().instantiate(replacementBody, livingBody->placement());
      livingBody->setActive(false);
    }
  }
  // The object outlives its death by corpseSeconds, which is why ApplyDamage must cope with hits
  // on a dead enemy.
  scene().destroy(object(), corpseSeconds);
}

}  // namespace wb
