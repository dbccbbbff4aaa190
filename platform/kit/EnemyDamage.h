#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/kit/DamageInfo.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Template.h"

namespace wb {

class Slider;
class SoundSource;
class Ragdoll;
class EnemyAI;

// An enemy's hit points and death. Every damage event reports a hit (hit points before) before
// anything else, also on a dead enemy; a living enemy then loses the amount and reports its
// health (hit points after, set to 0 once at or below 0). The first time it drops to 0 it dies:
// with ragdoll bones it falls as a ragdoll and reports the kill (once); without them its living
// body is swapped for `replacementBody` and no kill is reported. The body is cleared away after
// the kit's corpse time. `livingBody` is the object that dies: it is deactivated at death.
class EnemyDamage final : public Behaviour, public DamageReceiver {
 public:
  const char* className() const override { return "EnemyDamage"; }
  void reflect(Reflection& r) override;
  void Start() override;

  float hitPoints = 100;
  Slider* enemySlider = nullptr;
  int randomScore = 0;

  SceneObject* livingBody = nullptr;
  Ragdoll* ragdoll = nullptr;
  Template replacementBody;  // used when there are no ragdoll bones; may be empty
  EnemyAI* ai = nullptr;
  SoundSource* voice = nullptr;
  SoundClip hurtSound;
  SoundClip deathSound;

  void ApplyDamage(const DamageInfo& info);
  void receiveDamage(const DamageInfo& info) override { ApplyDamage(info); }
  bool dead() const { return hitPoints <= 0; }
  bool killReported() const { return killReported_; }

 private:
  void die(const DamageInfo& info);
  bool died_ = false;
  bool killReported_ = false;
};

}  // namespace wb
