#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "foundation/StoreKeys.h"
#include "level/EnemySpawnScript.h"
#include "level/LevelKitReports.h"
#include "level/LevelManagerScript.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "scenes/SceneCatalog.h"

namespace wb {

// A real gameplay scene with physics, at a chosen level of the first mode, its help dialog
// closed so the countdown runs.
struct GameplayFixture : ::testing::Test {
  std::unique_ptr<Engine> engine;
  unsigned seed = 5;  // the random draws of the next startLevel (spawn point, enemies, scores)

  void startLevel(int level, const char* scene = sceneNames::kGamePlay4) {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    c.seed = seed;
    c.physicsFactory = [](Scene& s) { return std::make_unique<BulletPhysicsWorld>(s); };
    engine = std::make_unique<Engine>(std::move(c));
    registerGameScenes(*engine);
    engine->store().setInt(keys::kLevel, level);
    engine->startScene(scene);
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  LevelManagerScript& manager() { return *LevelManagerScript::instance.get(); }
  EnemySpawnScript& counter() { return *EnemySpawnScript::instance.get(); }
  LevelKitReports& reports() { return *engine->scene().findFirst<LevelKitReports>(); }
  std::vector<EnemyDamage*> enemies() { return engine->scene().findAll<EnemyDamage>(); }
};

}  // namespace wb
