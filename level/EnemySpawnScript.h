#pragma once

#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/InstanceSlot.h"

namespace wb {

class Enemy;
class TextLabel;

// The live enemy count and the kill count of a level. Every frame it recounts the Enemy
// markers on active objects, which replaces whatever the count held; between two recounts the
// kill report lowers it by one per kill, so a second kill in the same frame sees the first.
class EnemySpawnScript : public Behaviour {
 public:
  std::vector<Enemy*> enemies;
  int enemyCount = 0;
  int killedEnemies = 0;
  static inline InstanceSlot<EnemySpawnScript> instance;
  TextLabel* enemyCountText = nullptr;
  TextLabel* killedEnemiesText = nullptr;

  EnemySpawnScript() { instance.set(this); }
  const char* className() const override { return "EnemySpawnScript"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void Update() override;

  // The kill report's count change.
  void countKill();
};

}  // namespace wb
