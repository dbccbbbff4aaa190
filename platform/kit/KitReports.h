#pragma once

namespace wb {

class SceneObject;
class EnemyDamage;
class BodyPart;
class WeaponManager;

// The shooter kit's reporting points. The game installs one implementation per scene (through
// ShooterKit::reports); the kit calls it at fixed moments and knows nothing else of the game.
// Defaults do nothing, so a scene without the game's hooks (the kit range) still plays.
struct KitReports {
  virtual ~KitReports() = default;
  // An enemy damage component's first frame.
  virtual void EnemyStart(EnemyDamage&) {}
  // The start of every damage event on an enemy, before the test for an already dead enemy.
  virtual void EnemyHit(float /*hitPointsBefore*/, EnemyDamage&) {}
  // After the damage has been applied (0 once the enemy is down).
  virtual void EnemyHealth(float /*hitPointsAfter*/, EnemyDamage&) {}
  // After the ragdoll death; once per enemy.
  virtual void Kill(EnemyDamage&) {}
  // After a body-part hit that counts as a headshot (from the player, not an explosion, a head
  // part not counted before, enemy at 0 or less, from less than 15 units).
  virtual void Headshot(BodyPart&) {}
  virtual void PlayerDamaged(float /*hitPoints*/) {}
  // `cutAtMaximum`: the amount would have passed the maximum, so the heal stopped there (a heal
  // that lands exactly on the maximum is not cut).
  virtual void PlayerHealed(float /*amount*/, bool /*fromFoodOrDrink*/, float /*hitPoints*/,
                            bool /*cutAtMaximum*/) {}
  // After the death sound and the start of the fade to black.
  virtual void PlayerDied() {}
  virtual void UsePickup(SceneObject&) {}
  // The weapon manager's first frame, after its own set-up: the game picks the weapon in hand.
  virtual void WeaponManagerStarted(WeaponManager&) {}
};

}  // namespace wb
