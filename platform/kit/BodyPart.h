#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/kit/DamageInfo.h"
#include "platform/runtime/Component.h"

namespace wb {

class EnemyDamage;

// One hittable part of an enemy (head, torso, a limb) with its own collider. It scales a bullet
// by `damageFactor` (a blast passes unscaled) and passes the hit on to its enemy. A part with a
// headshot sound is a head: a player's bullet through it that leaves the enemy at 0 or less from
// closer than the kit's headshot distance counts one headshot, once per part (the part stays the
// same when the enemy falls as a ragdoll, so its flag does too).
class BodyPart final : public Component, public DamageReceiver {
 public:
  EnemyDamage* enemy = nullptr;
  float damageFactor = 1;
  SoundClip headshotSound;
  bool headshotCounted = false;

  bool isHead() const { return !headshotSound.empty(); }
  void ApplyDamage(const DamageInfo& info);
  void receiveDamage(const DamageInfo& info) override { ApplyDamage(info); }
};

}  // namespace wb
