/*
 * Prepares engines for the level benchmarks: a bare one with the game's scenes, and one brought by
 * simulated frames to a running level that is then topped up with enemies. The level manager and
 * the player are fetched only after the scene has started and run a frame.
 */
#include "bench/BenchLevels.h"

#include "foundation/StoreKeys.h"
#include "level/EnemySpawnScript.h"
#include "level/LevelManagerScript.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/store/MemorySettingsStore.h"
#include "scenes/SceneCatalog.h"

namespace wb {

std::unique_ptr<Engine> gameEngine() {
  EngineConfig c;
  c.store = std::make_unique<MemorySettingsStore>();
  c.physicsFactory = [](Scene& s) { return std::make_unique<BulletPhysicsWorld>(s); };
  auto engine = std::make_unique<Engine>(std::move(c));
  registerGameScenes(*engine);
  return engine;
}

std::unique_ptr<Engine> levelWithEnemies(int count) {
  auto engine = gameEngine();
  engine->store().setInt(keys::kLevel, 1);
  engine->startScene(sceneNames::kGamePlay4);
  engine->frame(1.0 / 60);
  LevelManagerScript& m = *LevelManagerScript::instance.get();
  m.HelpOKButton();
  // Keeps the countdown from running out during a benchmark.
  m.mytime = 1e6f;
  m.startWait = 1e6f;  // later waves never enter: the count stays as set here
  FpsPlayer* player = engine->scene().findFirst<FpsPlayer>();
  player->maximumHitPoints = player->hitPoints = 1e9f;
  for (int i = 0; i < 200; ++i) engine->frame(1.0 / 60);  // the first wave is in
  Scene& scene = engine->scene();
  // Counts on from the enemies already present: with 6 there and 20 wanted, 14 are added. If there
  // are enough already, none are added or removed.
  for (int i = EnemySpawnScript::instance->enemyCount; i < count; ++i) {
    WaypointGroup* route = m.wayPoints[static_cast<std::size_t>(i) % m.wayPoints.size()];
    Placement at = route->waypoint(0)->placement();
    // Spreads the starting points: enemy 60 is moved 3.2 along x (60 % 7 = 4) and 0.8 along z (60
    // / 56 = 1).
    at.position += Vec3{static_cast<float>(i % 7) * 0.8f, 0, static_cast<float>(i / 56) * 0.8f};
    scene.instantiate(m.instantiateEnemy[static_cast<std::size_t>(i) % m.instantiateEnemy.size()],
                      at);
  }
  for (int i = 0; i < 5; ++i) engine->frame(1.0 / 60);
  return engine;
}

}  // namespace wb
