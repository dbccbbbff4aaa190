/*
 * Carries bullets and explosions from the physics world to whatever takes damage. fireShot follows
 * one ray and detonate gathers the colliders in a sphere; both use damageReceiverOf to climb from
 * a collider's object to its receiver, then hand it a DamageInfo. Loose rigid bodies are noted
 * before damage is dealt and pushed afterwards, because damage can change what a body is. Without
 * a physics world neither does anything.
 */
#include "platform/kit/HitScan.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/BodyPart.h"
#include "platform/kit/DamageInfo.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"

namespace wb {

DamageReceiver* damageReceiverOf(SceneObject& object) {
  // The search starts at the object itself, so a body part wins over the enemy above it. A
  // disabled receiver is passed over and the climb goes on.
  for (SceneObject* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* r = dynamic_cast<DamageReceiver*>(c.get()); r && c->isActiveAndEnabled()) return r;
  return nullptr;
}

EnemyDamage* enemyOf(DamageReceiver* r) {
  // A body part without an enemy gives nullptr here.
  if (auto* part = dynamic_cast<BodyPart*>(r)) return part->enemy;
  return dynamic_cast<EnemyDamage*>(r);
}

Vec3 spreadDirection(Scene& scene, Vec3 forward, float halfAngleDegrees) {
  Vec3 f = forward.normalized();
  if (halfAngleDegrees <= 0) return f;
  Random& rng = scene.engine().random();
  // Uniform over the cone's disc, so the centre is not over-weighted.
  float theta = halfAngleDegrees * kDegToRad * std::sqrt(rng.floatRange(0, 1));
  // Theta is how far the shot leans from the axis, phi the way it leans. With a half-angle of 4
  // degrees, a draw of 0.25 has the root 0.5 and leans 2 degrees.
  float phi = rng.floatRange(0, 2 * kPi);
  // The helper axis must not run nearly parallel to f, or the cross product would shrink towards
  // zero; a steep aim therefore uses X instead of Y.
  Vec3 side = std::fabs(f.y) < 0.95f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  Vec3 u = f.cross(side).normalized();
  Vec3 v = f.cross(u);
  Vec3 off = u * std::cos(phi) + v * std::sin(phi);
  return (f * std::cos(theta) + off * std::sin(theta)).normalized();
}

ShotResult fireShot(Scene& scene, const Shot& shot) {
  ShotResult result;
  PhysicsWorld* world = scene.physics();
  if (!world) return result;
  result.hit = world->raycast(shot.origin, shot.direction, shot.range, {shot.shooter, false});
  if (!result.hit) return result;
  SceneObject& hitObject = result.hit->collider->object();
  // Only a body that was already loose takes the bullet's push; one that a kill turns into a
  // ragdoll gets its fall from the ragdoll.
  auto* body = hitObject.get<RigidBody>();
  bool wasLoose = body && body->handle;
  if (DamageReceiver* r = damageReceiverOf(hitObject)) {
    DamageInfo info;
    info.amount = shot.damage;
    info.attackerPosition = shot.origin;
    info.fromPlayer = shot.fromPlayer;
    info.hitPoint = result.hit->point;
    info.direction = shot.direction.normalized();
    result.receiver = r;
    result.enemy = enemyOf(r);
    // Read before the damage, so that a bullet into an enemy already dead does not count as a
    // kill.
    bool alive = result.enemy && !result.enemy->dead();
    r->receiveDamage(info);
    result.killed = alive && result.enemy->dead();
  }
  if (wasLoose && shot.impulse > 0)
    body->addImpulse(shot.direction.normalized() * shot.impulse, result.hit->point);
  return result;
}

void detonate(Scene& scene, Vec3 center, float radius, float damage, float force, bool fromPlayer,
              const SceneObject* source) {
  PhysicsWorld* world = scene.physics();
  if (!world || radius <= 0) return;
  struct Target {
    const void* key;
    DamageReceiver* receiver;
    float distance;
    Vec3 at;
  };
  // One target per enemy (its nearest part) and per other receiver, in the order found, so
  // runs repeat.
  std::vector<Target> targets;
  // Holds only bodies that were loose before the damage, so a ragdoll that this blast's damage
  // creates gets no push from here.
  std::vector<std::pair<RigidBody*, Vec3>> bodies;
  for (Collider* c : world->overlapSphere(center, radius, {source, false})) {
    SceneObject& o = c->object();
    Vec3 at = o.transformPoint(c->center);
    float d = Vec3::distance(at, center);
    if (auto* rb = o.get<RigidBody>(); rb && rb->handle) bodies.push_back({rb, at});
    DamageReceiver* r = damageReceiverOf(o);
    if (!r) continue;
    auto* part = dynamic_cast<BodyPart*>(r);
    // Parts of one enemy share its address as key. With an arm 2 m away and the head 1 m away, the
    // enemy is hurt once, through the head at 1 m.
    const void* key = part && part->enemy ? static_cast<const void*>(part->enemy) : r;
    auto it = std::find_if(targets.begin(), targets.end(),
                           [key](const Target& t) { return t.key == key; });
    if (it == targets.end())
      targets.push_back({key, r, d, at});
    else if (d < it->distance)
      *it = {key, r, d, at};
  }
  // With radius 6 and damage 160, a target at 3 m takes 0.625 of it, 100 points, and one at the
  // edge takes 40. Distance runs to the collider's centre, which can lie outside the sphere its
  // edge touches; the clamp keeps such a target at a quarter.
  auto falloff = [radius](float d) { return 1 - 0.75f * std::clamp(d / radius, 0.0f, 1.0f); };
  for (const Target& t : targets) {
    DamageInfo info;
    info.amount = damage * falloff(t.distance);
    info.attackerPosition = center;
    info.fromPlayer = fromPlayer;
    info.explosion = true;
    info.hitPoint = t.at;
    info.direction = (t.at - center).normalized();
    t.receiver->receiveDamage(info);
  }
  for (auto& [rb, at] : bodies) {
    // The damage above may have taken the body out of the simulation since it was noted.
    if (!rb->handle) continue;
    Vec3 out = (at - center).normalized();
    // A body right at the centre has no outward direction, so it is thrown straight up.
    if (out.length() == 0) out = {0, 1, 0};
    // The added half upwards lifts bodies off the ground. It also lengthens a level push to about
    // 1.12 times the scaled force.
    rb->addImpulse((out + Vec3{0, 0.5f, 0}) * (force * falloff(Vec3::distance(at, center))));
  }
}

}  // namespace wb
