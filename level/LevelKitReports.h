#pragma once

#include <functional>

#include "platform/kit/KitReports.h"
#include "platform/runtime/Component.h"

namespace wb {

// The game's side of the shooter kit's reporting points: score, headshots, kills and waves,
// heal chances, the low-health overlay, enemy health bars and score popups. It lives on the
// scene's ShooterKit object, which points its `reports` here. Steps that update the level
// session are skipped in a scene without a live LevelManagerScript (the tutorial), where
// enemies still take damage, fall and count.
class LevelKitReports : public Component, public KitReports {
 public:
  // The weapon in hand at the start, given the kit's weapon manager; the scene installs the
  // shop's choice. Without one every weapon is handed out and the first shop weapon selected.
  std::function<void(WeaponManager&)> startingWeapon;
  // What the player's death leads to in a scene without a level session (the tutorial, which
  // starts again); without one the death fails the live level.
  std::function<void()> playerDied;

  void EnemyStart(EnemyDamage& enemy) override;
  void EnemyHit(float hitPointsBefore, EnemyDamage& enemy) override;
  void EnemyHealth(float hitPointsAfter, EnemyDamage& enemy) override;
  void Kill(EnemyDamage& enemy) override;
  void Headshot(BodyPart& part) override;
  void PlayerDamaged(float hitPoints) override;
  void PlayerHealed(float amount, bool fromFoodOrDrink, float hitPoints,
                    bool cutAtMaximum) override;
  void PlayerDied() override;
  void UsePickup(SceneObject& pickup) override;
  void WeaponManagerStarted(WeaponManager& weapons) override;

 private:
  void tintHealth(float hitPoints);
};

}  // namespace wb
