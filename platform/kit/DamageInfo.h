#pragma once

#include "platform/runtime/Math.h"

namespace wb {

class BodyPart;

// One damage event. Amount in hit points; positions in world space. `bodyPart` is the part
// that passed the hit on (nullptr for a hit straight on the enemy). `hitPoint` and `direction`
// (unit, from the attacker) let the target react: a ragdoll falls away from the shot.
struct DamageInfo {
  float amount = 0;
  Vec3 attackerPosition;
  bool fromPlayer = false;
  bool explosion = false;
  BodyPart* bodyPart = nullptr;
  Vec3 hitPoint;
  Vec3 direction;
};

// Anything a shot or blast can hurt: body parts, enemies, the player, barrels. The kit's hit
// path looks for one on the hit collider's object and then up its parents.
class DamageReceiver {
 public:
  virtual ~DamageReceiver() = default;
  virtual void receiveDamage(const DamageInfo& info) = 0;
};

}  // namespace wb
