#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/EnemyDamage.h"
#include "platform/kit/KitReports.h"
#include "platform/kit/Ragdoll.h"
#include "platform/kit/ShooterKit.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"

namespace wb {

// Writes down every report as a short line, so a test can compare whole sequences.
struct RecordingReports : KitReports {
  std::vector<std::string> lines;
  void EnemyStart(EnemyDamage&) override { lines.push_back("start"); }
  void EnemyHit(float hp, EnemyDamage&) override { lines.push_back("hit " + num(hp)); }
  void EnemyHealth(float hp, EnemyDamage&) override { lines.push_back("health " + num(hp)); }
  void Kill(EnemyDamage& e) override {
    // The ragdoll death comes first: the body has fallen by the time the kill is reported.
    bool fallen = e.ragdoll && e.ragdoll->collapsed() && !e.livingBody->activeSelf();
    lines.push_back(fallen ? "kill after ragdoll" : "kill");
  }
  void Headshot(BodyPart&) override { lines.push_back("headshot"); }
  void PlayerDamaged(float hp) override { lines.push_back("damaged " + num(hp)); }
  void PlayerHealed(float a, bool food, float hp, bool cut) override {
    lines.push_back("healed " + num(a) + (food ? " food " : " ") + (cut ? "cut " : "") + num(hp));
  }
  void PlayerDied() override { lines.push_back("died"); }
  void UsePickup(SceneObject& o) override { lines.push_back("use " + o.name()); }
  void WeaponManagerStarted(WeaponManager&) override { lines.push_back("weapons started"); }

  static std::string num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// An engine with Bullet physics on an empty scene that holds the kit's settings and a
// recording set of reports.
struct KitFixture : ::testing::Test {
  RecordingReports reports;  // outlives the engine
  Engine engine{[] {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    c.physicsFactory = makeBulletPhysics;
    return c;
  }()};
  Scene* scene = nullptr;
  ShooterKit* kit = nullptr;

  void SetUp() override {
    engine.scenes().add("Test", [](Scene&) {});
    engine.startScene("Test");
    scene = &engine.scene();
    kit = &scene->create("Kit").add<ShooterKit>();
    kit->reports = &reports;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  // A static box, set up before its collider registers.
  SceneObject& box(const std::string& name, Vec3 at, Vec3 size) {
    SceneObject& o = scene->create(name);
    o.setActive(false);
    o.localPosition = at;
    o.add<Collider>().size = size;
    o.setActive(true);
    return o;
  }
  SceneObject& floor() { return box("Floor", {0, -0.5f, 0}, {200, 1, 200}); }
};

}  // namespace wb
