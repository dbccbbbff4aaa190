/*
 * Finds the scene's kit afresh on each call and falls back to one shared do-nothing report set, so
 * callers of kitReports need no null test.
 */
#include "platform/kit/ShooterKit.h"

#include "platform/runtime/Scene.h"

namespace wb {

void ShooterKit::reflect(Reflection& r) {
  WB_FIELD(r, headshotDistance);
  WB_FIELD(r, corpseSeconds);
  WB_FIELD(r, playHeadshotSound);
}

ShooterKit* shooterKit(Scene& scene) {
  return scene.findFirst<ShooterKit>(true);
}

KitReports& kitReports(Scene& scene) {
  static KitReports nowhere;  // stateless: every report does nothing
  ShooterKit* kit = shooterKit(scene);
  return kit && kit->reports ? *kit->reports : nowhere;
}

}  // namespace wb
