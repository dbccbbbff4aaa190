/*
 * Reports do their immediate part, such as raising a counter, moving a bar or hiding an object,
 * and leave what happens later to a coroutine. The counters reach the screen through refreshScore,
 * which rewrites the whole line after a change. The labels and the player may be null, and the
 * part that needs them is then skipped.
 */
#include "scenes/KitRangeReports.h"

#include "foundation/SceneChecks.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/kit/WeaponManager.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace wb {

void KitRangeReports::reflect(Reflection& r) {
  WB_FIELD(r, kills);
  WB_FIELD(r, headshots);
  WB_FIELD(r, hits);
  WB_REF(r, scoreText);
}

void KitRangeReports::Awake() {
  reportUnsetReferences(*this);
}

void KitRangeReports::EnemyHit(float, EnemyDamage&) {
  ++hits;
  refreshScore();
}

void KitRangeReports::EnemyHealth(float hitPointsAfter, EnemyDamage& enemy) {
  if (enemy.enemySlider) enemy.enemySlider->setValue(hitPointsAfter);
}

void KitRangeReports::Kill(EnemyDamage& enemy) {
  ++kills;
  refreshScore();
  // The routine is given the route, not the enemy, since the killed enemy need not exist when the
  // wait ends. An enemy without a route is not replaced.
  if (enemy.ai && enemy.ai->waypointGroup) startRoutine(respawnLater(enemy.ai->waypointGroup));
}

void KitRangeReports::Headshot(BodyPart&) {
  ++headshots;
  refreshScore();
  startRoutine(bannerFor(1.5));
}

void KitRangeReports::UsePickup(SceneObject& object) {
  if (player) player->HealPlayer(40, true);
  object.setActive(false);
  startRoutine(restoreLater(&object));
}

void KitRangeReports::PlayerDied() {
  startRoutine(reloadRange());
}

void KitRangeReports::WeaponManagerStarted(WeaponManager& weapons) {
  // Everything is handed out before entry 1 is selected, so the selected weapon is already owned.
  weapons.GiveAllWeapons();
  weapons.firstWeapon = 1;
  weapons.SelectWeapon(1);
}

SceneObject& KitRangeReports::spawnEnemy(WaypointGroup& route) {
  // A route without a first waypoint falls back to the route object's own placement.
  SceneObject* entry = route.waypoint(0);
  Placement at = entry ? entry->placement() : route.object().placement();
  SceneObject& enemy = scene().instantiate(enemyTemplate, at);
  // The template must carry an EnemyAI, and the route set here is what Kill later reads to bring
  // in a replacement.
  enemy.get<EnemyAI>()->waypointGroup = &route;
  return enemy;
}

Routine KitRangeReports::respawnLater(WaypointGroup* route) {
  co_await WaitSeconds{respawnSeconds};
  spawnEnemy(*route);
}

Routine KitRangeReports::bannerFor(double seconds) {
  if (!bannerText) co_return;
  bannerText->object().setActive(true);
  co_await WaitSeconds{seconds};
  bannerText->object().setActive(false);
}

Routine KitRangeReports::restoreLater(SceneObject* pickup) {
  co_await WaitSeconds{pickupSeconds};
  pickup->setActive(true);
}

Routine KitRangeReports::reloadRange() {
  co_await WaitRealSeconds{4};
  engine().loadScene(scene().name());
}

void KitRangeReports::refreshScore() {
  if (scoreText)
    scoreText->text = "HITS " + std::to_string(hits) + "   KILLS " + std::to_string(kills) +
                      "   HEADSHOTS " + std::to_string(headshots);
}

}  // namespace wb
