/*
 * Drives one enemy through bullets, blasts and death, and checks the order of its reports, the
 * headshot rule, the fall and sleep of its ragdoll and the removal of the corpse. Hits arrive in
 * two ways: fireShot casts a ray that has to find a collider, while ApplyDamage on a body part
 * skips the ray and tests only the damage rules. The setup spawns an enemy and empties the report
 * list, and take() empties it again, so an expected list holds just what was reported since the
 * last take(). Time moves only through frames(), at 60 frames a second.
 */
#include "platform/kit/EnemyDamage.h"

#include <gtest/gtest.h>

#include "platform/kit/BodyPart.h"
#include "platform/kit/EnemyTemplate.h"
#include "platform/kit/HitScan.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "tests/kit/KitFixture.h"

namespace wb {
namespace {

// Carries no logic. It sits on the living body, so counting active markers shows whether that body
// is still switched on.
class Marker : public Behaviour {
 public:
  const char* className() const override { return "Marker"; }
};

// root and enemy point at the latest spawn. An earlier enemy stays in the scene unless a test
// destroys it.
struct EnemyFixture : KitFixture {
  SceneObject* root = nullptr;
  EnemyDamage* enemy = nullptr;

  void SetUp() override {
    KitFixture::SetUp();
    // The floor needs the scene made by the base setup, and it must be there before a body can
    // fall on it.
    floor();
    spawn(EnemyLook{});
  }
  void spawn(EnemyLook look) {
    root = &scene->instantiate(makeEnemyTemplate(look, [](SceneObject& b) { b.add<Marker>(); }),
                               {{0, 0, 0}, Quat::euler(0, 180)});  // facing -Z
    enemy = root->get<EnemyDamage>();
    // A fixed 100 keeps the expected numbers independent of the template's own hit points. The
    // frame after it brings out the "start" report, which is then thrown away so that tests begin
    // with an empty list.
    enemy->hitPoints = 100;
    frames(1);
    reports.take();
  }
  // Searches inactive objects too, so parts are found whatever their state. The enemy check
  // matters once a test has spawned twice, since both enemies have parts with the same names.
  BodyPart& part(const std::string& name) {
    for (BodyPart* p : scene->findAll<BodyPart>(true))
      if (p->enemy == enemy && p->object().name() == name) return *p;
    throw std::runtime_error("no part " + name);
  }
  BodyPart& head() { return part("Head"); }
  BodyPart& torso() { return part("Torso"); }
  // Goes through the part's current transform, so the result follows a part that has fallen.
  // Compute it again after running frames.
  Vec3 centreOf(BodyPart& p) {
    return p.object().transformPoint(p.object().get<Collider>()->center);
  }
  // A player's bullet to the part's centre from `distance` metres in front of the enemy.
  ShotResult shootFrom(float distance, BodyPart& p, float damage) {
    Vec3 target = centreOf(p);
    // The enemy faces -Z, so a shooter in front stands on the -Z side: a distance of 10 gives an
    // offset of (0, 0, -10) and a direction of (0, 0, 1). The distance must stay below the range
    // of 100.
    Vec3 from = target + Vec3{0, 0, -distance};
    Shot shot;
    shot.origin = from;
    shot.direction = (target - from).normalized();
    shot.range = 100;
    shot.damage = damage;
    shot.fromPlayer = true;
    return fireShot(*scene, shot);
  }
  // Builds a bullet hit without a ray. The headshot distance is measured from the attacker
  // position given here, and tests set explosion or clear fromPlayer to break one condition at a
  // time.
  DamageInfo playerHit(float amount, Vec3 from) {
    DamageInfo d;
    d.amount = amount;
    d.attackerPosition = from;
    d.fromPlayer = true;
    return d;
  }
  // The count runs on through the whole test; unlike the reports, it is not reset by spawn() or
  // take().
  int headshotSounds() { return engine.audio().playCount("headshotSound"); }
};

// The look's outline rings the living figure (not its muzzle flash) and goes when it falls.
TEST_F(EnemyFixture, OutlineMarksTheLivingBodyAndGoesWithItsDeath) {
  EnemyLook look;
  look.outline = Color::rgb(255, 226, 80);
  scene->destroy(*root);
  // Lets the destruction of the default enemy take effect, so the scene-wide count below sees only
  // the outlined one.
  frames(1);
  spawn(look);
  auto outlined = [&] {
    int n = 0;
    // Inactive meshes are counted as well, so the zero after death cannot come merely from the
    // living body being switched off.
    for (MeshRenderer* m : scene->findAll<MeshRenderer>(true))
      if (m->material->outline.a > 0) {
        EXPECT_FALSE(m->material->unlit) << m->object().name();
        ++n;
      }
    return n;
  };
  EXPECT_GE(outlined(), 10) << "head, helmet, torso, limbs, hands, boots, gun";
  shootFrom(5, torso(), 200);
  ASSERT_TRUE(enemy->dead());
  EXPECT_EQ(outlined(), 0);
}

TEST_F(EnemyFixture, FirstFrameMakesTheEnemyStartReport) {
  SceneObject& again = scene->instantiate(makeEnemyTemplate(), {{5, 0, 0}, {}});
  // Instantiating alone reports nothing; the report waits for the enemy's first frame.
  EXPECT_TRUE(reports.lines.empty());
  frames(1);
  EXPECT_EQ(reports.take(), std::vector<std::string>{"start"});
  EXPECT_NE(again.get<EnemyDamage>(), nullptr);
}

TEST_F(EnemyFixture, HeadShotThatKillsReportsHitHealthRagdollKillThenHeadshot) {
  // The damage is 120 against 100 hit points. "hit" carries the points from before the damage and
  // "health" those after it, which stop at 0 instead of going to -20.
  ShotResult r = shootFrom(10, head(), 40);  // three times 40 through the head
  ASSERT_TRUE(r.hit);
  EXPECT_EQ(r.receiver, static_cast<DamageReceiver*>(&head()));
  EXPECT_TRUE(r.killed);
  EXPECT_EQ(reports.take(),
            (std::vector<std::string>{"hit 100", "health 0", "kill after ragdoll", "headshot"}));
  EXPECT_EQ(enemy->hitPoints, 0);
  EXPECT_TRUE(head().headshotCounted);
  EXPECT_EQ(headshotSounds(), 1);
}

TEST_F(EnemyFixture, BodyShotThatLeavesTheEnemyAliveReportsHitAndHealthOnly) {
  shootFrom(10, torso(), 30);
  EXPECT_EQ(reports.take(), (std::vector<std::string>{"hit 100", "health 70"}));
  EXPECT_FALSE(enemy->dead());
  EXPECT_TRUE(root->findChild("Body")->activeSelf());
}

// Distance in metres from the attacker to the centre of the head, and whether a killing hit from
// there counts as a headshot.
struct HeadshotRange {
  float distance;
  bool counts;
};

class HeadshotDistance : public EnemyFixture,
                         public ::testing::WithParamInterface<HeadshotRange> {};

TEST_P(HeadshotDistance, KillingHeadHitCountsOnlyFromCloserThanFifteen) {
  Vec3 at = centreOf(head()) + Vec3{0, 0, -GetParam().distance};
  // 200 damage kills at every distance, so the kill line appears in all the cases and only the
  // headshot depends on the parameter.
  head().ApplyDamage(playerHit(200, at));
  auto lines = reports.take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "kill after ragdoll"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "headshot"), GetParam().counts ? 1 : 0);
  EXPECT_EQ(headshotSounds(), GetParam().counts ? 1 : 0);
}

// 14.9 and 15 straddle the limit: exactly 15 is already too far.
INSTANTIATE_TEST_SUITE_P(Ranges, HeadshotDistance,
                         ::testing::Values(HeadshotRange{10, true}, HeadshotRange{14.9f, true},
                                           HeadshotRange{15, false}, HeadshotRange{20, false}));

TEST_F(EnemyFixture, HitsThatAreNotPlayerBulletsThroughTheHeadNeverCountAHeadshot) {
  // Two metres is well inside the headshot distance and 500 damage kills, so only the changed flag
  // can hold the headshot back.
  Vec3 near = centreOf(head()) + Vec3{0, 0, -2};
  DamageInfo blast = playerHit(500, near);
  blast.explosion = true;
  head().ApplyDamage(blast);
  EXPECT_EQ(reports.take(),
            (std::vector<std::string>{"hit 100", "health 0", "kill after ragdoll"}));

  // The first enemy is dead by now, so the second case needs a fresh one. It stands in the same
  // place, which keeps the near point valid.
  spawn(EnemyLook{});
  DamageInfo enemyBullet = playerHit(500, near);
  enemyBullet.fromPlayer = false;
  head().ApplyDamage(enemyBullet);
  EXPECT_EQ(reports.take(),
            (std::vector<std::string>{"hit 100", "health 0", "kill after ragdoll"}));
  EXPECT_EQ(headshotSounds(), 0);
}

TEST_F(EnemyFixture, ExplosionThatKillsThroughTheHeadGivesNoHeadshot) {
  Vec3 above = centreOf(head()) + Vec3{0, 0.5f, 0};  // the head is the nearest part
  detonate(*scene, above, 2, 400, 0, true, nullptr);
  auto lines = reports.take();
  EXPECT_EQ(lines, (std::vector<std::string>{"hit 100", "health 0", "kill after ragdoll"}));
  EXPECT_FALSE(head().headshotCounted);
}

TEST_F(EnemyFixture, SecondHitOnADeadEnemyStillReportsAHitButNoSecondKillOrHeadshot) {
  Vec3 close = centreOf(head()) + Vec3{0, 0, -5};
  head().ApplyDamage(playerHit(200, close));
  reports.take();
  head().ApplyDamage(playerHit(50, close));
  // A hit on the dead adds no "health" line either, and the sound count stays at the one from the
  // kill.
  EXPECT_EQ(reports.take(), std::vector<std::string>{"hit 0"});
  EXPECT_EQ(headshotSounds(), 1);
}

TEST_F(EnemyFixture, BodyKillThenCloseHeadShotCountsOneHeadshotOncePerHead) {
  Vec3 close = centreOf(head()) + Vec3{0, 0, -5};
  torso().ApplyDamage(playerHit(150, close));
  EXPECT_EQ(reports.take(),
            (std::vector<std::string>{"hit 100", "health 0", "kill after ragdoll"}));
  frames(30);  // the body falls; its head is still the same part
  // The head has moved during the fall, so the attacker is placed five metres from where it lies
  // now. The enemy is already at 0, yet its first close head hit still counts; headshotCounted
  // then stops the next one.
  head().ApplyDamage(playerHit(10, centreOf(head()) + Vec3{0, 0, -5}));
  EXPECT_EQ(reports.take(), (std::vector<std::string>{"hit 0", "headshot"}));
  head().ApplyDamage(playerHit(10, centreOf(head()) + Vec3{0, 0, -5}));
  EXPECT_EQ(reports.take(), std::vector<std::string>{"hit 0"});
}

TEST_F(EnemyFixture, FallenBodyIsStillHitByRaysThroughTheSameParts) {
  torso().ApplyDamage(playerHit(150, {0, 1, -5}));
  frames(90);
  reports.take();
  EXPECT_NE(head().object().get<RigidBody>(), nullptr);
  Vec3 target = centreOf(head());
  Shot shot;
  // Three metres up and three back makes the ray slope down at 45 degrees, which reaches a head
  // lying near the floor.
  shot.origin = target + Vec3{0, 3, -3};
  shot.direction = (target - shot.origin).normalized();
  shot.fromPlayer = true;
  ShotResult r = fireShot(*scene, shot);
  ASSERT_TRUE(r.hit);
  EXPECT_EQ(r.enemy, enemy);
  // Only the first line is compared, because a headshot may follow: this head has not counted one
  // yet.
  EXPECT_EQ(reports.take().front(), "hit 0");
}

// A fallen body at rest sleeps, so corpses cost no simulation; a shot wakes the part it hits
// and the body comes to rest and sleeps again.
TEST_F(EnemyFixture, FallenBodySleepsOnceAtRestAndAShotWakesIt) {
  torso().ApplyDamage(playerHit(150, {0, 1, -5}));
  auto bodies = [&] {
    std::vector<RigidBody*> out;
    for (const Ragdoll::Bone& b : enemy->ragdoll->bones) out.push_back(b.part->get<RigidBody>());
    return out;
  };
  frames(2);
  for (RigidBody* b : bodies()) EXPECT_FALSE(b->asleep());  // still falling
  // Waits at most 300 frames, or 5 seconds. Running out leaves the counter at 301, so the check
  // below fails instead of the loop hanging.
  int frame = 0;
  while (!bodies().front()->asleep() && frame++ < 300) frames(1);
  ASSERT_LT(frame, 300) << "the fallen body never came to rest";
  // The loop watched only the first bone; here the whole body has to be asleep.
  for (RigidBody* b : bodies()) {
    EXPECT_TRUE(b->asleep());
    EXPECT_LT(b->object().position().y, 0.6f);  // lying on the floor, not frozen mid-fall
  }
  // The comparison is exact: a sleeping body must not drift at all in half a second.
  const Vec3 before = head().object().position();
  frames(30);
  EXPECT_EQ(head().object().position(), before);

  Vec3 target = centreOf(head());
  Shot shot;
  shot.origin = target + Vec3{0, 3, -3};
  shot.direction = (target - shot.origin).normalized();
  shot.fromPlayer = true;
  shot.impulse = 20;
  ASSERT_TRUE(fireShot(*scene, shot).hit);
  frames(1);
  EXPECT_FALSE(head().object().get<RigidBody>()->asleep());
  EXPECT_NE(head().object().position(), before);
  frame = 0;
  while (!bodies().front()->asleep() && frame++ < 300) frames(1);
  EXPECT_LT(frame, 300) << "the shot body never came to rest again";
}

// A body that never settles (here a part kept sliding) is put to rest as it lies after a while.
TEST_F(EnemyFixture, FallenBodyThatOnlyCreepsIsPutToRestAfterAWhile) {
  torso().ApplyDamage(playerHit(150, {0, 1, -5}));
  RigidBody* hips = enemy->ragdoll->bones.front().part->get<RigidBody>();
  int frame = 0;
  for (; !hips->asleep() && frame < 600; ++frame) {
    // Setting the speed again before each step keeps the hips from settling by themselves, so only
    // the time limit can put them to sleep.
    if (frame > 60) hips->setVelocity({0.6f, 0, 0});
    frames(1);
  }
  EXPECT_GE(frame, 72);  // not before it has been awake a while (1.2 s)
  // 150 frames are 2.5 seconds, far below the loop's own limit of 600, so a body that stays awake
  // fails here.
  EXPECT_LT(frame, 150) << "a creeping body was never put to rest";
}

TEST_F(EnemyFixture, DeathDeactivatesTheLivingBodyAndClearsTheCorpseLater) {
  EXPECT_EQ(scene->findAll<Marker>().size(), 1u);
  torso().ApplyDamage(playerHit(150, {0, 1, -5}));
  EXPECT_TRUE(scene->findAll<Marker>().empty());  // stops counting the moment it dies
  kit->corpseSeconds = 2;
  // One second is half of corpseSeconds: the corpse can still be found but is already marked for
  // destruction.
  frames(60);
  EXPECT_NE(scene->find(root->name()), nullptr);
  EXPECT_TRUE(scene->isPendingDestroy(*root));
  // Brings the total to 460 frames, about 7.7 seconds. The enemy is gone by then, so root and
  // enemy must not be used after this.
  frames(400);
  EXPECT_TRUE(scene->findAll<EnemyDamage>(true).empty());
}

TEST_F(EnemyFixture, EnemyWithoutRagdollDiesThroughReplacementBodyWithoutKillReport) {
  EnemyLook look;
  look.ragdoll = false;
  spawn(look);
  bool replaced = false;
  // Stands in for the ragdoll at death. The living body is still switched off, but no kill is
  // reported on this path.
  enemy->replacementBody = [&](Scene& s, SceneObject* parent) -> SceneObject& {
    replaced = true;
    return s.create("DeadBody", parent);
  };
  torso().ApplyDamage(playerHit(150, {0, 1, -5}));
  EXPECT_EQ(reports.take(), (std::vector<std::string>{"hit 100", "health 0"}));
  EXPECT_TRUE(replaced);
  EXPECT_FALSE(enemy->livingBody->activeSelf());
  EXPECT_FALSE(enemy->killReported());
}

TEST_F(EnemyFixture, BodyPartsScaleBulletsButNotBlasts) {
  BodyPart& arm = part("LeftArm");
  arm.ApplyDamage(playerHit(50, {0, 1, -5}));
  EXPECT_FLOAT_EQ(enemy->hitPoints, 100 - 50 * arm.damageFactor);
  // Read after the arm hit, so the blast is measured alone. A bullet of 10 to the head would take
  // 30; the blast takes exactly 10.
  float before = enemy->hitPoints;
  DamageInfo blast = playerHit(10, {0, 1, -5});
  blast.explosion = true;
  head().ApplyDamage(blast);
  EXPECT_FLOAT_EQ(enemy->hitPoints, before - 10);
}

}  // namespace
}  // namespace wb
