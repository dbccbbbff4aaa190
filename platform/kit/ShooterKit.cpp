#include "platform/kit/ShooterKit.h"

#include "platform/runtime/Scene.h"

namespace wb {

void ShooterKit::reflect(Reflection& r) {
  r.field("headshotDistance", headshotDistance);
  r.field("corpseSeconds", corpseSeconds);
  r.field("playHeadshotSound", playHeadshotSound);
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
