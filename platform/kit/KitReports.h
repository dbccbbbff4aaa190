#pragma once

namespace wb {

class SceneObject;
class EnemyDamage;
class BodyPart;

// The shooter kit's reporting points. The game installs one implementation per scene; the
// kit calls it at fixed moments and knows nothing else of the game. Defaults do nothing, so a
// scene without the game's hooks (the kit range) still plays.
struct KitReports {
  virtual ~KitReports() = default;
  // An enemy damage component's first frame.
  virtual void EnemyStart(EnemyDamage&) {}
  // The start of every damage event on an enemy, before the test for an already dead enemy.
  virtual void EnemyHit(float /*hitPointsBefore*/, EnemyDamage&) {}
  // After the damage has been applied.
  virtual void EnemyHealth(float /*hitPointsAfter*/, EnemyDamage&) {}
  // After the ragdoll death; once per enemy.
  virtual void Kill(EnemyDamage&) {}
  // After a body-part hit that counts as a headshot (from the player, not an explosion, a head
  // part not counted before, enemy at 0 or less, from less than 15 units).
  virtual void Headshot(BodyPart&) {}
  virtual void PlayerDamaged(float /*hitPoints*/) {}
  virtual void PlayerHealed(float /*amount*/, bool /*fromFoodOrDrink*/, float /*hitPoints*/) {}
  virtual void PlayerDied() {}
  virtual void UsePickup(SceneObject&) {}
};

}  // namespace wb
