#include "platform/physics/BulletPhysicsWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"

namespace wb {
namespace {

class TriggerLog : public Behaviour {
 public:
  const char* className() const override { return "TriggerLog"; }
  void OnTriggerEnter(Collider& c) override { entered.push_back(&c.object()); }
  std::vector<SceneObject*> entered;
};

struct PhysicsFixture : ::testing::Test {
  Engine engine{[] {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    c.physicsFactory = makeBulletPhysics;
    return c;
  }()};
  Scene* scene = nullptr;

  void SetUp() override {
    engine.scenes().add("Empty", [](Scene&) {});
    engine.startScene("Empty");
    scene = &engine.scene();
  }
  PhysicsWorld& physics() { return *scene->physics(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  // Colliders register when enabled, so objects are set up inactive and then switched on.
  template <class SetUp>
  SceneObject& staticCollider(const std::string& name, Vec3 at, SetUp setUp) {
    SceneObject& o = scene->create(name);
    o.setActive(false);
    o.localPosition = at;
    setUp(o.add<Collider>());
    o.setActive(true);
    return o;
  }
  SceneObject& box(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}, bool trigger = false) {
    return staticCollider(name, at, [&](Collider& c) {
      c.size = size;
      c.isTrigger = trigger;
    });
  }
  SceneObject& ball(Vec3 at, Vec3 center = {}) {
    SceneObject& o = scene->create("ball");
    o.setActive(false);
    o.localPosition = at;
    o.add<RigidBody>();
    auto& c = o.add<Collider>();
    c.shape = ColliderShape::Sphere;
    c.radius = 0.25f;
    c.center = center;
    o.setActive(true);
    return o;
  }
};

TEST_F(PhysicsFixture, RaycastReportsColliderPointNormalAndDistance) {
  SceneObject& wall = box("wall", {0, 0, 10}, {4, 4, 1});
  auto hit = physics().raycast({0, 0, 0}, {0, 0, 1}, 50);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &wall);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 9.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, 9));  // out of reach
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, -1}, 50));
}

// Rays against every shape kind the game makes, turned and scaled and off their objects'
// origins: the nearest entry point, its normal, and no hit for a ray that starts inside.
TEST_F(PhysicsFixture, RaycastFindsTheEntryOfEachShapeKind) {
  SceneObject& turned = box("turned", {0, 0, 10}, {2, 2, 2});
  turned.localRotation = Quat::euler(0, 45);  // an edge toward the ray
  SceneObject& wide = box("wide", {10, 0, 10}, {1, 1, 1});
  wide.localScale = {1, 1, 4};
  auto rounded = [&](const char* name, Vec3 at, ColliderShape shape, float radius, float height) {
    return &staticCollider(name, at, [&](Collider& c) {
      c.shape = shape;
      c.radius = radius;
      c.height = height;
    });
  };
  SceneObject& ball = *rounded("sphere", {20, 0, 10}, ColliderShape::Sphere, 1, 0);
  // Caps' centres at +-1.
  SceneObject& pill = *rounded("capsule", {30, 0, 10}, ColliderShape::Capsule, 0.5f, 3);
  frames(1);  // the turn and the scale take effect
  // A dynamic body, its shape off its object's origin; not stepped, so it has not fallen yet.
  SceneObject& offset = this->ball({40, 0, 10}, {0, 0, -1});
  struct Case {
    const char* what;
    Vec3 from, dir;
    SceneObject* hits;  // nullptr: nothing
    float distance;
    Vec3 normal;
  };
  const float s = std::sqrt(0.5f);
  const Case cases[] = {
      {"a turned box by its edge",
       {0.1f, 0, 0},
       {0, 0, 1},
       &turned,
       10.1f - std::sqrt(2.0f),
       {s, 0, -s}},
      {"a turned box's face", {-5, 0, 5}, {s, 0, s}, &turned, std::sqrt(50.0f) - 1, {-s, 0, -s}},
      {"a scaled box from below", {10, -5, 11.5f}, {0, 1, 0}, &wide, 4.5f, {0, -1, 0}},
      {"a scaled box beside its reach", {10, -5, 12.1f}, {0, 1, 0}, nullptr, 0, {}},
      {"a sphere", {20, 0, 0}, {0, 0, 1}, &ball, 9, {0, 0, -1}},
      {"a sphere off its middle", {20.6f, 0, 0}, {0, 0, 1}, &ball, 9.2f, {0.6f, 0, -0.8f}},
      {"a capsule's side", {25, 0.5f, 10}, {1, 0, 0}, &pill, 4.5f, {-1, 0, 0}},
      {"a capsule's top cap", {30, 5, 10}, {0, -1, 0}, &pill, 3.5f, {0, 1, 0}},
      {"a capsule from inside", {30, 0, 10}, {1, 0, 0}, nullptr, 0, {}},
      {"a body's offset shape", {40, 0, 0}, {0, 0, 1}, &offset, 8.75f, {0, 0, -1}},
      {"the nearest of two", {0, 0, 10}, {1, 0, 0}, &wide, 9.5f, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QueryFilter from{c.what == std::string("the nearest of two") ? &turned : nullptr, false};
    auto hit = physics().raycast(c.from, c.dir, 60, from);
    if (!c.hits) {
      EXPECT_FALSE(hit && hit->distance < 5) << hit->collider->object().name();
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), c.hits);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(Vec3::distance(hit->point, c.from + c.dir.normalized() * c.distance), 0, 1e-3f);
    EXPECT_NEAR(Vec3::distance(hit->normal, c.normal), 0, 1e-3f);
  }
}

TEST_F(PhysicsFixture, RaycastSkipsIgnoredSubtreeAndTriggers) {
  SceneObject& shooter = box("shooter", {0, 0, 0});
  SceneObject& arm = scene->create("arm", &shooter);
  arm.localPosition = {0, 0, 2};
  arm.add<Collider>();
  box("sensor", {0, 0, 5}, {1, 1, 1}, true);
  SceneObject& wall = box("wall", {0, 0, 10});

  auto hit = physics().raycast({0, 0, 0}, {0, 0, 1}, 50, {&shooter, false});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &wall);
  auto withTriggers = physics().raycast({0, 0, 0}, {0, 0, 1}, 50, {&shooter, true});
  ASSERT_TRUE(withTriggers);
  EXPECT_EQ(withTriggers->collider->object().name(), "sensor");
}

TEST_F(PhysicsFixture, StaticColliderFollowsItsMovedObject) {
  SceneObject& target = box("target", {0, 0, 10});
  target.localPosition = {5, 0, 10};
  frames(1);
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, 50));
  auto hit = physics().raycast({5, 0, 0}, {0, 0, 1}, 50);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &target);
}

// Small moves keep the broadphase box as it was; rays must still meet the shape where it is.
TEST_F(PhysicsFixture, StaticColliderNudgedStepByStepIsHitExactlyWhereItIs) {
  SceneObject& target = box("target", {0, 0, 10}, {0.2f, 0.2f, 0.2f});
  for (int i = 1; i <= 40; ++i) {
    target.localPosition = {0.02f * static_cast<float>(i), 0, 10};
    frames(1);
    const float x = target.localPosition.x;
    auto hit = physics().raycast({x, 0, 0}, {0, 0, 1}, 50);
    ASSERT_TRUE(hit) << "step " << i;
    EXPECT_NEAR(hit->distance, 9.9f, 1e-3f);
    EXPECT_FALSE(physics().raycast({x - 0.15f, 0, 0}, {0, 0, 1}, 50)) << "step " << i;
    EXPECT_FALSE(physics().raycast({x + 0.15f, 0, 0}, {0, 0, 1}, 50)) << "step " << i;
  }
  // A body falling past it still lands on it.
  SceneObject& b = ball({0.8f, 2, 10});
  frames(90);
  EXPECT_NEAR(b.position().y, 0.35f, 0.05f);
}

// Nothing on the chain moved, yet the collider's own settings changed; then only an ancestor
// moved.
TEST_F(PhysicsFixture, ResizedColliderAtRestAndOneUnderAMovedParentAreBothUpToDate) {
  SceneObject& holder = scene->create("holder");
  holder.localPosition = {0, 0, 10};
  SceneObject& o = scene->create("held", &holder);
  o.setActive(false);
  auto& c = o.add<Collider>();
  o.setActive(true);
  frames(2);
  EXPECT_FALSE(physics().raycast({2, 0, 0}, {0, 0, 1}, 50));
  c.size = {6, 1, 1};
  frames(1);
  EXPECT_TRUE(physics().raycast({2, 0, 0}, {0, 0, 1}, 50));
  holder.localPosition = {20, 0, 10};
  frames(1);
  EXPECT_FALSE(physics().raycast({2, 0, 0}, {0, 0, 1}, 50));
  EXPECT_TRUE(physics().raycast({22, 0, 0}, {0, 0, 1}, 50));
}

// Colliders at rest are passed over until something on their chain changes: each change below
// is made after several quiet steps, and a ray must find the collider where it now is.
TEST_F(PhysicsFixture, ColliderAtRestIsFoundWhereverAChangeOnItsChainTakesIt) {
  struct Case {
    const char* change;
    int depth;  // links above the collider (past eight, its chain is not kept)
    std::function<void(std::vector<SceneObject*>& chain, SceneObject& other)> move;
  } cases[] = {
      {"own position", 2,
       [](auto& ch, auto&) {
         ch.back()->localPosition = {20, 0, 0};
       }},
      {"root turned", 2,
       [](auto& ch, auto&) {
         ch.front()->localRotation = Quat::angleAxis(180, {0, 1, 0});
       }},
      {"middle link scaled", 3,
       [](auto& ch, auto&) {
         ch[1]->localScale = {1, 1, -1};
       }},
      {"moved under another parent", 2,
       [](auto& ch, auto& other) { ch.back()->setParent(&other); }},
      {"deep chain moved at its root", 12,
       [](auto& ch, auto&) {
         ch.front()->localPosition = {0, 0, -30};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    SceneObject& other = scene->create("other");
    other.localPosition = {0, 0, -30};
    std::vector<SceneObject*> chain;
    for (int i = 0; i < c.depth; ++i)
      chain.push_back(&scene->create("link", chain.empty() ? nullptr : chain.back()));
    SceneObject& o = *chain.back();
    o.setActive(false);
    o.localPosition = {0, 0, 10};
    o.add<Collider>();
    o.setActive(true);
    frames(3);
    ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 50));
    c.move(chain, other);
    const Vec3 now = o.position();
    frames(1);
    auto hit = physics().raycast(now - Vec3{0, 0, 5}, {0, 0, 1}, 50);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &o);
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, 50));
    scene->destroy(*chain.front());
    scene->destroy(other);
    frames(1);
  }
}

TEST_F(PhysicsFixture, ColliderChangedAfterRegistrationIsRebuiltOnTheNextStep) {
  SceneObject& o = scene->create("late");
  o.localPosition = {0, 0, 10};
  auto& c = o.add<Collider>();  // registered at once, as a 1 m box
  c.size = {10, 1, 1};
  EXPECT_FALSE(physics().raycast({4, 0, 0}, {0, 0, 1}, 50));
  frames(1);
  EXPECT_TRUE(physics().raycast({4, 0, 0}, {0, 0, 1}, 50));
  o.localScale = {0.5f, 1, 1};
  frames(1);
  EXPECT_FALSE(physics().raycast({4, 0, 0}, {0, 0, 1}, 50));
}

TEST_F(PhysicsFixture, TriggerReportsEntryOnceUntilTheColliderLeaves) {
  SceneObject& zone = box("zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& log = zone.add<TriggerLog>();
  SceneObject& mover = box("mover", {10, 0, 0}, {0.5f, 0.5f, 0.5f});

  frames(3);
  EXPECT_TRUE(log.entered.empty());
  mover.localPosition = {0.5f, 0, 0};
  frames(5);
  ASSERT_EQ(log.entered.size(), 1u);
  EXPECT_EQ(log.entered[0], &mover);
  mover.localPosition = {10, 0, 0};
  frames(2);
  mover.localPosition = {0, 0, 0};
  frames(2);
  EXPECT_EQ(log.entered.size(), 2u);  // a second entry after leaving
}

// A still pair's contact answer is kept between steps; a collider rebuilt in place must not
// inherit it.
TEST_F(PhysicsFixture, TriggerNoticesAColliderThatGrowsIntoItWithoutMoving) {
  SceneObject& zone = box("zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& log = zone.add<TriggerLog>();
  SceneObject& ball = scene->create("ball");
  ball.setActive(false);
  ball.localPosition = {1.4f, 1.4f, 0};  // 0.57 m from the zone's edge, inside its bounds' reach
  auto& c = ball.add<Collider>();
  c.shape = ColliderShape::Sphere;
  c.radius = 0.5f;
  ball.setActive(true);
  frames(3);
  EXPECT_TRUE(log.entered.empty());
  c.radius = 0.7f;
  frames(2);
  EXPECT_EQ(log.entered, (std::vector<SceneObject*>{&ball}));
}

TEST_F(PhysicsFixture, DynamicBodyFallsAndLandsOnTheFloor) {
  box("floor", {0, -0.5f, 0}, {20, 1, 20});
  SceneObject& b = ball({0, 3, 0});
  frames(180);
  EXPECT_NEAR(b.position().y, 0.25f, 0.05f);
  EXPECT_NEAR(b.get<RigidBody>()->velocity().y, 0, 0.05f);
}

// Rays test the boxes the broadphase holds: a body the simulation carried off is met where it
// now is, not where it was made, and a ray skimming a box's face along an axis still meets it.
TEST_F(PhysicsFixture, RayMeetsABodyWhereTheStepCarriedItAndABoxItSkims) {
  SceneObject& b = ball({0, 30, 0});
  frames(60);
  const float y = b.position().y;
  ASSERT_LT(y, 27);
  auto down = physics().raycast({0, 31, 0}, {0, -1, 0}, 40);
  ASSERT_TRUE(down);
  EXPECT_EQ(&down->collider->object(), &b);
  EXPECT_NEAR(down->point.y, y + 0.25f, 0.02f);
  EXPECT_FALSE(physics().raycast({0, 31, 0}, {0, -1, 0}, 31 - y - 0.5f));

  SceneObject& slab = box("slab", {10, 0, 0}, {2, 1, 2});
  auto skim = physics().raycast({5, 0.5f, 0}, {1, 0, 0}, 10);
  ASSERT_TRUE(skim);
  EXPECT_EQ(&skim->collider->object(), &slab);
  EXPECT_NEAR(skim->distance, 4, 1e-3f);
}

// A start pose or a reset set by code between two steps wins over the simulated pose: the body
// jumps there at rest, turned as placed, and falls on from there.
TEST_F(PhysicsFixture, DynamicBodyPlacedByCodeStartsThereAtRest) {
  box("floor", {0, -0.5f, 0}, {40, 1, 40});
  SceneObject& b = ball({0, 3, 0});
  b.get<RigidBody>()->setVelocity({4, 0, 0});
  frames(30);
  ASSERT_GT(b.position().x, 1);
  b.setPosition({-5, 6, 2});
  b.setRotation(Quat::euler(0, 90, 0));
  frames(1);
  EXPECT_NEAR(b.position().x, -5, 1e-3f);
  EXPECT_NEAR(b.position().y, 6, 0.01f);  // one step of falling from rest
  EXPECT_NEAR(b.position().z, 2, 1e-3f);
  EXPECT_NEAR(b.forward().x, 1, 1e-4f);  // facing +X
  const RigidBody& body = *b.get<RigidBody>();
  EXPECT_NEAR(body.velocity().x, 0, 1e-3f);
  EXPECT_NEAR(body.angularVelocity().length(), 0, 1e-3f);
  frames(180);
  EXPECT_NEAR(b.position().x, -5, 0.01f);
  EXPECT_NEAR(b.position().y, 0.25f, 0.05f);
}

// The world's own write-back must not read as a placement by code, even where the object's
// pose goes through a turned and scaled parent and comes back rounded.
TEST_F(PhysicsFixture, DynamicBodyLeftAloneKeepsItsVelocityUnderATurnedParent) {
  SceneObject& parent = scene->create("parent");
  parent.localPosition = {1, 2, 3};
  parent.localRotation = Quat::euler(10, 37, 5);
  parent.localScale = {1.3f, 1.3f, 1.3f};
  SceneObject& b = scene->create("drifter", &parent);
  b.setActive(false);
  auto& rb = b.add<RigidBody>();
  rb.useGravity = false;
  rb.linearDamping = 0;
  rb.initialVelocity = {3, 0, 0};
  b.add<Collider>().shape = ColliderShape::Sphere;
  b.setActive(true);
  const Vec3 start = b.position();
  frames(60);
  EXPECT_NEAR(rb.velocity().x, 3, 1e-3f);
  EXPECT_NEAR(b.position().x - start.x, 3, 0.02f);
}

// A sleeping body is not written back while nothing moves it; a parent moved by code takes it
// along, and a shot wakes it where it lies.
TEST_F(PhysicsFixture, SleepingBodyStaysPutUntilItsParentMovesOrAShotWakesIt) {
  SceneObject& holder = scene->create("holder");
  holder.localPosition = {0, 0, 10};
  SceneObject& b = scene->create("sleeper", &holder);
  b.setActive(false);
  auto& rb = b.add<RigidBody>();
  rb.useGravity = false;
  b.add<Collider>();
  b.setActive(true);
  frames(1);
  rb.sleep();
  const Vec3 local = b.localPosition;
  frames(30);
  EXPECT_TRUE(rb.asleep());
  EXPECT_EQ(std::memcmp(&local, &b.localPosition, sizeof(Vec3)), 0);
  holder.localPosition = {5, 0, 10};
  frames(1);
  EXPECT_NEAR(b.position().x, 5, 1e-4f);
  auto hit = physics().raycast({5, 0, 0}, {0, 0, 1}, 50);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &b);
  rb.sleep();
  frames(2);
  rb.addImpulse({0, 0, 2});
  frames(30);
  EXPECT_FALSE(rb.asleep());
  EXPECT_GT(b.position().z, 10.5f);
}

// A body under a falling body's object keeps its own place in the world: it is written back
// under its parent as that parent was just written, though a body written before the parent
// had the parent's placement composed already.
TEST_F(PhysicsFixture, BodyUnderAFallingBodyStaysWhereTheSimulationHasIt) {
  SceneObject& faller = scene->create("faller");
  faller.localPosition = {0, 10, 0};
  auto floating = [&](const char* name, Vec3 at) -> SceneObject& {
    SceneObject& o = scene->create(name, &faller);
    o.localPosition = at;
    o.add<RigidBody>().useGravity = false;
    o.add<Collider>().shape = ColliderShape::Sphere;
    return o;
  };
  floating("before", {-3, 0, 0});  // registered ahead of its parent
  faller.add<RigidBody>();
  faller.add<Collider>().shape = ColliderShape::Sphere;
  SceneObject& after = floating("after", {3, 0, 0});
  frames(30);
  ASSERT_LT(faller.position().y, 9);
  EXPECT_NEAR(after.position().y, 10, 1e-3f);
  EXPECT_NEAR(after.get<RigidBody>()->velocity().length(), 0, 1e-3f);
}

TEST_F(PhysicsFixture, ZeroTimeScaleFreezesAndSlowScaleSlowsTheSimulation) {
  SceneObject& frozen = ball({0, 10, 0});
  engine.setTimeScale(0);
  frames(60);
  EXPECT_FLOAT_EQ(frozen.position().y, 10);

  engine.setTimeScale(1);
  SceneObject& normal = ball({5, 10, 0});
  frames(20);
  float normalFall = 10 - normal.position().y;
  engine.setTimeScale(0.3f);
  SceneObject& slow = ball({10, 10, 0});
  frames(20);
  float slowFall = 10 - slow.position().y;
  // A fall grows with the square of time: 0.3 of the time is about 0.09 of the drop.
  EXPECT_GT(slowFall, 0);
  EXPECT_NEAR(slowFall / normalFall, 0.09f, 0.03f);
}

TEST_F(PhysicsFixture, LongFrameStepsAtMostTheSubstepCap) {
  auto* w = static_cast<BulletPhysicsWorld*>(scene->physics());
  int before = w->stepsTaken();
  engine.frame(2.0);
  EXPECT_EQ(w->stepsTaken() - before, BulletPhysicsWorld::kMaxSubSteps);
}

TEST_F(PhysicsFixture, FrozenRotationKeepsBodyUpright) {
  box("ramp", {0, -0.5f, 0}, {20, 1, 20}).localRotation = Quat::euler(0, 0, 25);
  SceneObject& b = scene->create("crate");
  b.setActive(false);
  b.localPosition = {0, 3, 0};
  b.add<RigidBody>().freezeRotation = true;
  b.add<Collider>().size = {0.5f, 0.5f, 0.5f};
  b.setActive(true);
  frames(120);
  EXPECT_NEAR(b.rotation().w, 1, 1e-4f);
}

TEST_F(PhysicsFixture, JointHoldsTwoBodiesTogether) {
  SceneObject& anchor = scene->create("anchor");
  anchor.setActive(false);
  anchor.localPosition = {0, 5, 0};
  auto& a = anchor.add<RigidBody>();
  a.isKinematic = true;
  anchor.add<Collider>().size = {0.2f, 0.2f, 0.2f};
  anchor.setActive(true);
  SceneObject& bob = ball({0, 5, 0}, {0, -1, 0});
  bob.setActive(false);
  bob.add<Joint>().connectedBody = &a;
  bob.setActive(true);
  frames(120);
  EXPECT_LT(Vec3::distance(bob.position(), anchor.position()), 0.05f);
  EXPECT_GT(bob.transformPoint({0, -1, 0}).y, 3.9f);
}

// The parts of a jointed body overlap freely, also those joined only through another part
// (they would only push each other apart), yet each still rests on the floor and stops bodies
// that are not joined to it.
TEST_F(PhysicsFixture, JointedBodiesPassThroughEachOtherButNotThroughOthers) {
  box("floor", {0, -0.5f, 0}, {20, 1, 20});
  std::vector<SceneObject*> chain;
  for (int i = 0; i < 3; ++i) {
    SceneObject& b = ball({0, 0.25f, 0.2f * static_cast<float>(i)});
    if (!chain.empty()) {
      b.setActive(false);
      b.add<Joint>().connectedBody = chain.back()->get<RigidBody>();
      b.setActive(true);
    }
    chain.push_back(&b);
  }
  SceneObject& stranger = ball({0, 3, 0.2f});
  frames(120);
  EXPECT_LT(Vec3::distance(chain[0]->position(), chain[2]->position()), 0.45f);
  for (SceneObject* o : chain) EXPECT_NEAR(o->position().y, 0.25f, 0.05f);
  EXPECT_GT(stranger.position().y, 0.6f);
}

TEST_F(PhysicsFixture, SweptCapsuleStopsAtAWallAndOverlapFindsNearbyColliders) {
  SceneObject& wall = box("wall", {0, 1, 5}, {4, 2, 1});
  auto hit = physics().sweepCapsule({0, 1, 0}, {0, 1, 10}, 0.4f, 1.8f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &wall);
  EXPECT_NEAR(hit->distance, 4.1f, 0.02f);

  auto near = physics().overlapSphere({0, 1, 3.8f}, 1);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(&near[0]->object(), &wall);
  EXPECT_TRUE(physics().overlapSphere({0, 1, 0}, 1).empty());
}

// Sweeps repeat the same path every frame a player stands still, and may be answered from a
// memo: each answer must still follow what came, went, moved or changed near the path.
TEST_F(PhysicsFixture, RepeatedSweepSeesEveryChangeNearItsPath) {
  SceneObject& floor = box("floor", {0, -0.5f, 0}, {10, 1, 10});
  SceneObject& crate = box("crate", {0, 0.25f, 0}, {1, 0.5f, 1});
  SceneObject& player = box("player", {3, 3, 0});
  crate.setActive(false);
  const QueryFilter ignoreCrate{&crate, false};
  struct Step {
    const char* change;
    std::function<void()> apply;
    const QueryFilter* filter;
    SceneObject* met;
    float distance;  // from the capsule's centre at 1.5 m, radius 0.4, height 1.8
  };
  const Step steps[] = {
      {"nothing yet", [] {}, nullptr, &floor, 0.6f},
      {"asked again", [] {}, nullptr, &floor, 0.6f},
      {"a crate switched on in the way", [&] { crate.setActive(true); }, nullptr, &crate, 0.1f},
      {"the same, asked again", [] {}, nullptr, &crate, 0.1f},
      {"a filter passing over the crate", [] {}, &ignoreCrate, &floor, 0.6f},
      {"an object off the path moved",
       [&] {
         player.localPosition = {3, 3, 1};
       },
       nullptr, &crate, 0.1f},
      {"the crate lowered",
       [&] {
         crate.localPosition = {0, 0.15f, 0};
       },
       nullptr, &crate, 0.2f},
      {"the crate made flatter",
       [&] {
         crate.get<Collider>()->size = {1, 0.1f, 1};
       },
       nullptr, &crate, 0.4f},
      {"the crate pushed aside",
       [&] {
         crate.localPosition = {2, 0.15f, 0};
       },
       nullptr, &floor, 0.6f},
      {"the crate back",
       [&] {
         crate.localPosition = {0, 0.15f, 0};
       },
       nullptr, &crate, 0.4f},
      {"the crate switched off", [&] { crate.setActive(false); }, nullptr, &floor, 0.6f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.change);
    s.apply();
    frames(1);
    for (int again = 0; again < 2; ++again) {
      auto hit = physics().sweepCapsule({0, 1.5f, 0}, {0, 0, 0}, 0.4f, 1.8f,
                                        s.filter ? *s.filter : QueryFilter{});
      ASSERT_TRUE(hit);
      EXPECT_EQ(&hit->collider->object(), s.met);
      EXPECT_NEAR(hit->distance, s.distance, 0.02f);
    }
  }
}

}  // namespace
}  // namespace wb
