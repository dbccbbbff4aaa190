#pragma once

#include <optional>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Math.h"

namespace wb {

class Scene;
class SceneObject;
class DamageReceiver;

// One bullet: a ray from `origin` along unit `direction` up to `range` metres, that skips the
// shooter's own colliders. `impulse` in newton-seconds pushes a dynamic body it hits.
struct Shot {
  Vec3 origin;
  Vec3 direction;
  float range = 100;
  float damage = 10;
  bool fromPlayer = false;
  const SceneObject* shooter = nullptr;
  float impulse = 0;
};

class EnemyDamage;

struct ShotResult {
  std::optional<RaycastHit> hit;
  DamageReceiver* receiver = nullptr;  // what took the damage, if anything
  EnemyDamage* enemy = nullptr;        // the enemy behind it, if it was one
  bool killed = false;                 // that enemy was alive before this bullet
};

// The kit's one damage path for bullets: the first collider on the ray, then the damage
// receiver on its object or nearest parent.
ShotResult fireShot(Scene& scene, const Shot& shot);
DamageReceiver* damageReceiverOf(SceneObject& object);
// The enemy a receiver belongs to (a body part's or the enemy itself), or nullptr.
EnemyDamage* enemyOf(DamageReceiver* receiver);
// A direction inside a cone of `halfAngleDegrees` around unit `forward`, drawn from the
// engine's random generator.
Vec3 spreadDirection(Scene& scene, Vec3 forward, float halfAngleDegrees);

// An explosion at `center`: explosion damage to every receiver within `radius`, falling off
// linearly from full to a quarter at the edge, once per target (an enemy through its nearest
// body part); dynamic bodies get `force` newton-seconds outwards, scaled the same way.
void detonate(Scene& scene, Vec3 center, float radius, float damage, float force, bool fromPlayer,
              const SceneObject* source);

}  // namespace wb
