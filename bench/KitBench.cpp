// Cost of one game frame of a fight: the fixed physics step with triggers, every enemy's mind
// (walking its route, sight rays, bursts of hit-scan shots at the player), and the player's
// automatic weapon firing at a wall, with the shot effects coming and going. Enemies stand in
// a ring around the player; about half of them see the player and shoot, the others walk.
// Time is per frame, for 20 enemies (a large wave) and 200 (ten waves).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/kit/EnemyAI.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/EnemyTemplate.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/FpsPlayerRig.h"
#include "platform/kit/PlayerMotor.h"
#include "platform/kit/ShooterKit.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"

namespace wb {
namespace {

SceneObject& block(Scene& s, Vec3 at, Vec3 size) {
  SceneObject& o = s.create("Block");
  o.localPosition = at;
  o.add<Collider>().size = size;
  return o;
}

// The fight: a floor, a wall north of the player, `enemies` soldiers each on a small loop on a
// ring 18 m out; those on the south half have a wall between them and the player.
void buildFight(Scene& s, int enemies) {
  s.create("Kit").add<ShooterKit>();
  block(s, {0, -0.5f, 0}, {120, 1, 120});
  block(s, {0, 3, 6}, {6, 6, 0.5f});
  block(s, {0, 1.5f, -12}, {60, 3, 0.5f});
  Template enemy = makeEnemyTemplate();
  for (int i = 0; i < enemies; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(enemies);
    Vec3 c{std::sin(a) * 18, 0, std::cos(a) * 18};
    SceneObject& g = s.create("Route");
    auto& route = g.add<WaypointGroup>();
    for (Vec3 d : {Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{2, 0, 2}})
      s.create("Waypoint", &g).localPosition = c + d;
    SceneObject& e = s.instantiate(enemy, {c, {}});
    e.get<EnemyAI>()->waypointGroup = &route;
  }
  FpsPlayerRig rig = buildFpsPlayer(s, {{0, 1, 0}, {}});
  rig.player->hitPoints = rig.player->maximumHitPoints = 1e9f;
}

void BM_FightFrame(benchmark::State& state) {
  EngineConfig config;
  config.store = std::make_unique<MemorySettingsStore>();
  config.physicsFactory = makeBulletPhysics;
  Engine engine(std::move(config));
  const int enemies = static_cast<int>(state.range(0));
  engine.scenes().add("Fight", [enemies](Scene& s) { buildFight(s, enemies); });
  engine.startScene("Fight");
  engine.frame(1.0 / 60);  // the player takes the mouse: a press from then on fires
  engine.input().keyDown(Key::MouseLeft);
  auto* weapons = engine.scene().findFirst<WeaponManager>();
  weapons->GiveAllWeapons();
  weapons->SelectWeapon(6);  // the heavy machine gun: the most shots per second
  weapons->motor->setLook(0, -10);
  for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);  // enemies notice and start shooting

  for (auto _ : state) {
    weapons->current()->reserveAmmo = 1000;
    engine.frame(1.0 / 60);
  }
  int shooting = 0;
  for (EnemyAI* ai : engine.scene().findAll<EnemyAI>())
    if (ai->state() == EnemyAI::State::Attack) ++shooting;
  state.counters["enemies_shooting"] = shooting;
}

BENCHMARK(BM_FightFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// What dead bodies cost the simulation: ten soldiers in a row, each shot dead in the chest from
// the front, fall and settle for two and a half seconds. The same falls every run, unlike a
// level's fight, so changes to ragdolls compare directly; asleep_parts tells how many of the
// 70 parts were put to rest by the end.
void BM_TenRagdollsFalling(benchmark::State& state) {
  EngineConfig config;
  config.store = std::make_unique<MemorySettingsStore>();
  config.physicsFactory = makeBulletPhysics;
  Engine engine(std::move(config));
  engine.scenes().add("Falls", [](Scene& s) {
    s.create("Kit").add<ShooterKit>();
    block(s, {0, -0.5f, 0}, {120, 1, 120});
    Template enemy = makeEnemyTemplate();
    for (int i = 0; i < 10; ++i)
      s.instantiate(enemy, {{static_cast<float>(i) * 3 - 15, 0, 10}, {}});
    buildFpsPlayer(s, {{0, 1, -20}, {}});
  });
  for (auto _ : state) {
    state.PauseTiming();
    engine.startScene("Falls");
    engine.frame(1.0 / 60);
    for (EnemyDamage* enemy : engine.scene().findAll<EnemyDamage>()) {
      DamageInfo shot;
      shot.amount = 1e6f;
      shot.fromPlayer = true;
      shot.attackerPosition = enemy->object().position() + Vec3{0, 1.3f, -10};
      shot.direction = Vec3{0, 0, 1};
      shot.hitPoint = enemy->object().position() + Vec3{0, 1.3f, 0};
      enemy->ApplyDamage(shot);
    }
    state.ResumeTiming();
    for (int i = 0; i < 150; ++i) engine.frame(1.0 / 60);
  }
  int asleep = 0;
  for (RigidBody* body : engine.scene().findAll<RigidBody>()) asleep += body->asleep() ? 1 : 0;
  state.counters["asleep_parts"] = asleep;
}
BENCHMARK(BM_TenRagdollsFalling)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace wb
