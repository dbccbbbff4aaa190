#pragma once

#include <vector>

#include "platform/kit/KitReports.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Template.h"

namespace wb {

class TextLabel;
class FpsPlayer;
class WaypointGroup;

// The kit range's stand-in for a game: it answers the kit's reports so everything can be
// tried by hand. Enemy bars show the hit points left, kills and headshots are counted on
// screen, a killed enemy is replaced on its route after `respawnSeconds`, a used pick-up heals
// 40 and comes back after `pickupSeconds`, the player starts with every weapon and the pistol,
// and death reloads the range after a few real seconds.
class KitRangeReports : public Behaviour, public KitReports {
 public:
  const char* className() const override { return "KitRangeReports"; }
  void reflect(Reflection& r) override;
  void Awake() override;

  TextLabel* scoreText = nullptr;
  TextLabel* bannerText = nullptr;
  FpsPlayer* player = nullptr;
  Template enemyTemplate;
  float respawnSeconds = 4;
  float pickupSeconds = 10;
  int kills = 0;
  int headshots = 0;
  int hits = 0;

  void EnemyHealth(float hitPointsAfter, EnemyDamage& enemy) override;
  void EnemyHit(float hitPointsBefore, EnemyDamage& enemy) override;
  void Kill(EnemyDamage& enemy) override;
  void Headshot(BodyPart& part) override;
  void UsePickup(SceneObject& object) override;
  void PlayerDied() override;
  void WeaponManagerStarted(WeaponManager& weapons) override;

  // An enemy entering at the first waypoint of `route`, walking it.
  SceneObject& spawnEnemy(WaypointGroup& route);

 private:
  Routine respawnLater(WaypointGroup* route);
  Routine bannerFor(double seconds);
  Routine restoreLater(SceneObject* pickup);
  Routine reloadRange();
  void refreshScore();
};

}  // namespace wb
