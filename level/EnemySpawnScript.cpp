#include "level/EnemySpawnScript.h"

#include "foundation/SceneChecks.h"
#include "level/Enemy.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/TextLabel.h"

namespace wb {

void EnemySpawnScript::reflect(Reflection& r) {
  WB_REFS(r, enemies);
  WB_FIELD(r, enemyCount);
  WB_FIELD(r, killedEnemies);
  WB_REF(r, enemyCountText);
  WB_REF(r, killedEnemiesText);
}

void EnemySpawnScript::Awake() {
  // The tutorial counts targets left and shows no kills.
  reportUnsetReferences(*this, {"killedEnemiesText"});
}

void EnemySpawnScript::Update() {
  // Refilled in place: the list keeps its storage from frame to frame.
  enemies.clear();
  scene().forEach<Enemy>([this](Enemy* e) { enemies.push_back(e); });
  enemyCount = static_cast<int>(enemies.size());
  if (enemyCountText) enemyCountText->text = std::to_string(enemyCount);
  if (killedEnemiesText) killedEnemiesText->text = std::to_string(killedEnemies);
}

void EnemySpawnScript::countKill() {
  --enemyCount;
  ++killedEnemies;
}

}  // namespace wb
