/*
 * Runs one enemy as a state machine stepped by Update. Each frame it tracks the target's velocity,
 * refreshes the sight result when a slower timer runs out, then lets the current state move, turn
 * or shoot and perhaps pick the next state; flash and limbs come last. sawTarget_ and lastSeen_
 * carry the sight result to the states, which therefore act on news up to about 0.2 seconds old.
 * EnemyDamage calls alert when a hit leaves the enemy alive, and its dead() ends the updates.
 */
#include "platform/kit/EnemyAI.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundSource.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/HitScan.h"
#include "platform/kit/NavGrid.h"
#include "platform/kit/PlayerControls.h"
#include "platform/kit/ShooterKit.h"
#include "platform/kit/ShotEffects.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Engine.h"

namespace wb {
namespace {

constexpr float kSightInterval = 0.2f;  // seconds between line-of-sight rays
constexpr float kFlashSeconds = 0.06f;
constexpr float kChestHeight = 0.35f;        // above the player's centre
constexpr float kHeadHeight = 0.65f;         // the player's eyes, above their centre
constexpr float kBaseCone = 9;               // degrees of cone at point-blank for accuracy 0
constexpr float kVelocitySmoothing = 0.15f;  // seconds; a teleport is not a sprint
// Metres walked between two looks for the ground: it is level between cover, and a ray each
// frame per walker was the largest share of the enemies' cost.
constexpr float kGroundProbeStep = 0.25f;

// The root counts as under itself, so a hit on the character's own collider or on a child's both
// match. A null object gives false.
bool isUnder(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

float flatYaw(Vec3 d) {
  return std::atan2(d.x, d.z) * kRadToDeg;
}

// Picks the short way round: turning from yaw 350 to 10 is -340, which becomes -160, then 200,
// then 20.
float wrapDegrees(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

}  // namespace

void EnemyAI::reflect(Reflection& r) {
  EnemyAITuning::each(tuning, [&](const Bound& b, auto& knob) { r.field(b.key, knob); });
}

void EnemyAI::Start() {
  if (!target) target = scene().findFirst<FpsPlayer>();
  if (!navGrid) navGrid = scene().findFirst<NavGrid>();
  // Enemies of one wave should not all look at the same instant.
  sightCheck_ = random().floatRange(0, kSightInterval);
  if (waypointGroup && waypointGroup->count() == 0)
    log().line("EnemyAI \"" + object().path() + "\": waypoint group \"" +
               waypointGroup->object().path() + "\" has no waypoints");
}

// In states other than Patrol the state stays as it is, but the new lastSeen_ redirects a chase
// and the cleared lostSight_ prolongs it.
void EnemyAI::alert(Vec3 from) {
  lastSeen_ = from;
  if (state_ == State::Patrol) {
    state_ = State::Alerted;
    reaction_ = reactionTime(Vec3::distance(object().position(), from));
    // Starting the clock halfway leaves half the wait: a reaction of 0.6 seconds ends after 0.3.
    stateTime_ = reaction_ * 0.5f;  // being shot is a loud hint
  }
  lostSight_ = 0;
}

float EnemyAI::reactionTime(float distance) const {
  return std::max(0.0f, tuning.reactionDelay + tuning.reactionPerMetre * std::max(0.0f, distance));
}

// Accuracy scales the whole cone, so 1 gives zero at any range or speed. With accuracy 0.5, 20
// metres, 0.1 degrees per metre and no cross speed it is 0.5 * (9 + 2) = 5.5 degrees.
float EnemyAI::spreadDegrees(float distance, float crossSpeed) const {
  float wild = 1 - std::clamp(tuning.accuracy, 0.0f, 1.0f);
  float cone = kBaseCone + tuning.spreadPerMetre * std::max(0.0f, distance) +
               tuning.spreadPerSpeed * std::fabs(crossSpeed);
  return std::min(45.0f, wild * cone);
}

Vec3 EnemyAI::eye() {
  return object().position() + Vec3{0, eyeHeight, 0};
}

bool EnemyAI::reachesTarget(Vec3 from, Vec3 to) {
  PhysicsWorld* world = scene().physics();
  if (!world) return true;
  Vec3 d = to - from;
  float dist = d.length();
  if (dist < 1e-3f) return true;
  // The extra 0.5 lets the ray meet a target surface that lies a little beyond the aimed point.
  // Hitting nothing counts as not reaching.
  auto hit = world->raycast(from, d / dist, dist + 0.5f, {&object(), false});
  return hit && isUnder(&hit->collider->object(), &target->object());
}

bool EnemyAI::inTargetsView() {
  PhysicsWorld* world = scene().physics();
  if (!world) return true;
  Vec3 from = target->object().position() + Vec3{0, kHeadHeight, 0};
  Vec3 d = eye() - from;
  float dist = d.length();
  if (dist < 1e-3f) return true;
  auto hit = world->raycast(from, d / dist, dist, {&target->object(), false});
  // Meeting nothing on the way to the eyes counts as seen, the reverse of reachesTarget, which
  // needs a hit on the target.
  return !hit || isUnder(&hit->collider->object(), &object());
}

bool EnemyAI::seesTarget() {
  if (!target || target->dead() || !target->object().activeInHierarchy()) return false;
  Vec3 aim = target->object().position() + Vec3{0, kChestHeight, 0};
  Vec3 d = aim - eye();
  float dist = d.length();
  if (dist > tuning.sightRange || dist < 1e-3f) return false;
  // Field of view limits a patrolling enemy alone; once it has noticed the player it sees all
  // round, so looking away while it runs does not lose them.
  bool noticed = state_ != State::Patrol;
  if (!noticed) {
    float off = std::fabs(wrapDegrees(flatYaw(d) - object().rotation().eulerAngles().y));
    // Only yaw is compared, and a field of 120 allows 60 to each side. The rays come last because
    // they cost the most.
    if (off > tuning.fieldOfView * 0.5f) return false;
  }
  return reachesTarget(eye(), aim) && inTargetsView();
}

void EnemyAI::trackTarget(float dt) {
  if (!target) return;
  Vec3 at = target->object().position();
  // The first call has no earlier position to subtract, so it just stores one.
  if (tracking_) {
    // A frame of 0.03 seconds moves the estimate 0.03 / 0.15 = 0.2 of the way to the new velocity;
    // one of 0.15 or longer takes it whole.
    float k = std::min(1.0f, dt / kVelocitySmoothing);
    targetVelocity_ = targetVelocity_ + ((at - targetAt_) / dt - targetVelocity_) * k;
  }
  tracking_ = true;
  targetAt_ = at;
}

void EnemyAI::Update() {
  float dt = static_cast<float>(time().deltaTime);
  // No game time passed, and trackTarget divides by dt.
  if (dt <= 0) return;
  if (damage && damage->dead()) {
    state_ = State::Dead;
    return;
  }
  trackTarget(dt);
  if ((sightCheck_ -= dt) <= 0) {
    // Adding the interval instead of setting it carries over the overshoot, which also preserves
    // the random offset given in Start.
    sightCheck_ += kSightInterval;
    sawTarget_ = seesTarget();
    if (sawTarget_) {
      lastSeen_ = target->object().position();
      lostSight_ = 0;
    } else if (state_ == State::Chase || state_ == State::Attack) {
      // Read by startAttack, which then delays the first shot.
      reacquire_ = true;
    }
  }
  stateTime_ += dt;
  float speed = 0;
  switch (state_) {
    case State::Patrol:
      speed = tuning.walkSpeed;
      patrol(dt);
      if (sawTarget_) {
        state_ = State::Alerted;
        stateTime_ = 0;
        reaction_ = reactionTime(Vec3::distance(eye(), lastSeen_));
      }
      break;
    case State::Alerted:
      faceTowards(lastSeen_, dt);
      if (stateTime_ >= reaction_) {
        state_ = State::Chase;
        stateTime_ = 0;
        burstLeft_ = tuning.burstLength;
      }
      break;
    case State::Chase:
      speed = tuning.runSpeed;
      chase(dt);
      break;
    case State::Attack:
      attack(dt);
      break;
    case State::Dead:
      return;
  }
  // The first test stops the countdown once it has passed zero, so the flash is switched off once
  // per shot.
  if (flashLeft_ > 0 && (flashLeft_ -= dt) <= 0 && muzzleFlash) muzzleFlash->setActive(false);
  animate(dt, speed);
}

void EnemyAI::patrol(float dt) {
  if (!waypointGroup || waypointGroup->count() == 0) return;
  SceneObject* wp = waypointGroup->waypoint(waypoint_ % waypointGroup->count());
  Vec3 to = wp->position() - object().position();
  // Height is dropped so a waypoint placed above or below the floor can still be reached.
  to.y = 0;
  if (to.length() <= waypointReach) {
    waypoint_ = (waypoint_ + 1) % waypointGroup->count();
    return;
  }
  moveTowards(wp->position(), tuning.walkSpeed, dt);
}

void EnemyAI::chase(float dt) {
  if (!target || target->dead()) {
    state_ = State::Patrol;
    return;
  }
  if (!sawTarget_) {
    // Counts time out of sight; the sight check in Update and alert set it back to zero. After
    // giving up, the patrol resumes at the waypoint it had reached.
    lostSight_ += dt;
    if (lostSight_ > loseSightSeconds) {
      state_ = State::Patrol;
      return;
    }
  }
  Vec3 d = lastSeen_ - object().position();
  d.y = 0;
  if (sawTarget_ && d.length() <= tuning.attackRange) {
    startAttack();
    return;
  }
  // Heads for the last seen place, not the player's real position, and within a metre of it stands
  // and lets lostSight_ run out.
  if (d.length() > 1.0f) moveTowards(lastSeen_, tuning.runSpeed, dt);
}

void EnemyAI::startAttack() {
  state_ = State::Attack;
  stateTime_ = 0;
  // A player found again after hiding gets a moment before the first shot, as at first sight.
  holdFire_ = reacquire_ ? 0.5f * reactionTime(Vec3::distance(eye(), lastSeen_)) : 0;
  reacquire_ = false;
}

bool EnemyAI::targetReading() const {
  const auto* controls = target->object().get<PlayerControls>();
  return controls && controls->modalUp();
}

// attack asks this last, after its line of fire checks, so an enemy that cannot shoot does not
// claim a turn.
bool EnemyAI::takeFireTurn() {
  ShooterKit* kit = shooterKit(scene());
  return !kit || kit->enemyFire.claim(time().time, tuning.fireStagger);
}

void EnemyAI::attack(float dt) {
  if (!target || target->dead()) {
    state_ = State::Patrol;
    return;
  }
  Vec3 d = target->object().position() - object().position();
  d.y = 0;
  // Leaving takes more distance than entering, so a player at the edge does not flip the state
  // each frame: with a range of 20 an attack starts within 20 and ends beyond 25.
  if (!sawTarget_ || d.length() > tuning.attackRange * 1.25f) {
    state_ = State::Chase;
    return;
  }
  faceTowards(target->object().position(), dt);
  shotCooldown_ -= dt;
  holdFire_ -= dt;
  if (shotCooldown_ > 0 || holdFire_ > 0 || targetReading()) return;
  if (burstLeft_ <= 0) {
    burstLeft_ = tuning.burstLength;
    // The random factor lets enemies that began together drift apart; a pause of 1 second becomes
    // 0.7 to 1.3.
    shotCooldown_ = tuning.burstPause * random().floatRange(0.7f, 1.3f);
    return;
  }
  // Only along a line the player could see it by, checked from both ends (a ray out of cover
  // it stands in would not see the cover), and with the chest in the open; no bullet leaves
  // from behind a corner or a wall the gun pokes through.
  if (!inTargetsView() ||
      !reachesTarget(eye(), target->object().position() + Vec3{0, kChestHeight, 0}))
    return;
  if (!takeFireTurn()) return;
  --burstLeft_;
  // A rate of 5 gives 0.2 seconds between shots. The floor of 0.1 avoids dividing by zero and caps
  // the gap at 10 seconds.
  shotCooldown_ = 1 / std::max(0.1f, tuning.fireRate);
  shoot();
}

void EnemyAI::moveTowards(Vec3 goal, float speed, float dt) {
  const Vec3 point = nav_.steer(navGrid, object().position(), goal);
  faceTowards(point, dt);
  Vec3 d = point - object().position();
  d.y = 0;
  float dist = d.length();
  if (dist < 1e-3f) return;
  // The smaller of the two keeps a long frame from carrying it past the point.
  float step = std::min(dist, speed * dt);
  object().setPosition(object().position() + d / dist * step);
  stickToGround();
}

void EnemyAI::faceTowards(Vec3 point, float dt) {
  Vec3 d = point - object().position();
  d.y = 0;
  if (d.length() < 1e-3f) return;
  float yaw = object().rotation().eulerAngles().y;
  // At turnSpeed 300 a frame of 0.02 seconds turns at most 6 degrees. The new rotation is built
  // from yaw alone, so the root stays upright.
  float turn = std::clamp(wrapDegrees(flatYaw(d) - yaw), -turnSpeed * dt, turnSpeed * dt);
  object().setRotation(Quat::euler(0, yaw + turn));
}

void EnemyAI::stickToGround() {
  PhysicsWorld* world = scene().physics();
  if (!world) return;
  Vec3 p = object().position();
  Vec3 walked = p - groundProbedAt_;
  walked.y = 0;
  if (groundProbed_ && walked.length() < kGroundProbeStep) return;
  groundProbed_ = true;
  groundProbedAt_ = p;
  // Starting 1 above the feet and reaching 3 down finds ground from 1 higher, such as a step, to 2
  // lower.
  auto hit = world->raycast(p + Vec3{0, 1.0f, 0}, {0, -1, 0}, 3.0f, {&object(), false});
  // Another enemy's body under the feet is not ground to climb onto.
  if (hit && !damageReceiverOf(hit->collider->object()))
    object().setPosition({p.x, hit->point.y, p.z});
}

void EnemyAI::shoot() {
  // The bullet leaves from the eyes the line of fire was checked from; the tracer from the gun.
  Vec3 from = eye();
  Vec3 aim = target->object().position() + Vec3{0, kChestHeight, 0};
  Vec3 line = aim - from;
  // Taking away the part of the velocity along the line leaves the movement across it. For line
  // (0, 0, 10) and velocity (3, 0, 4) the factor is 40 / 100 = 0.4, which removes (0, 0, 4) and
  // leaves a cross speed of 3.
  float dist = line.length();
  Vec3 across = dist > 1e-3f ? targetVelocity_ - line * (targetVelocity_.dot(line) / (dist * dist))
                             : targetVelocity_;
  Shot shot;
  shot.origin = from;
  shot.direction = spreadDirection(scene(), line, spreadDegrees(dist, across.length()));
  shot.range = tuning.sightRange * 1.5f;
  shot.damage = tuning.shotDamage;
  shot.fromPlayer = false;
  shot.shooter = &object();
  shot.impulse = 5;
  ShotResult result = fireShot(scene(), shot);
  Vec3 gun = muzzle ? muzzle->position() : from;
  spawnTracer(scene(), gun, result.hit ? result.hit->point : from + shot.direction * shot.range);
  if (muzzleFlash) {
    muzzleFlash->setActive(true);
    flashLeft_ = kFlashSeconds;
  }
  if (source && !shotSound.empty()) source->playOneShot(shotSound, 0.7f);
}

void EnemyAI::animate(float dt, float speed) {
  // The phase advances with speed, so faster walking swings faster, and at speed 0 the swing is 0
  // and the legs hang straight. At run speed it peaks at 38 degrees.
  stride_ += dt * speed * 3.4f;
  float swing = std::sin(stride_) * std::min(1.0f, speed / std::max(0.1f, tuning.runSpeed)) * 38;
  if (leftLeg) leftLeg->localRotation = Quat::euler(swing, 0);
  if (rightLeg) rightLeg->localRotation = Quat::euler(-swing, 0);
  bool aiming = state_ == State::Attack || state_ == State::Alerted;
  // Aiming brings both arms forward to hold the gun level; walking swings them.
  float aimPitch = -82;
  if (leftArm) leftArm->localRotation = aiming ? Quat::euler(aimPitch, 22) : Quat::euler(-swing, 0);
  if (rightArm)
    rightArm->localRotation = aiming ? Quat::euler(aimPitch, 0) : Quat::euler(swing * 0.5f - 10, 0);
}

}  // namespace wb
