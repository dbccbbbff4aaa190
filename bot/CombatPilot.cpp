#include "bot/CombatPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bot/BotStep.h"
#include "level/Enemy.h"
#include "level/LevelManagerScript.h"
#include "platform/kit/BodyPart.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/NavGrid.h"
#include "platform/kit/PlayerControls.h"
#include "platform/kit/PlayerMotor.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"

namespace wb {
namespace {

constexpr float kCalibrationPixels = 40;
constexpr Vec2 kJoystickOrigin{320, 760};
constexpr float kJoystickReach = 100;
constexpr float kHealBelow = 50;
constexpr float kPickupGiveUpSeconds = 10;
// Hidden enemies come to the player; only after this long without seeing one does it go hunting.
constexpr float kHuntAfterSeconds = 4;
// An enemy at the edge of cover drops in and out of sight as the view turns: the bot keeps
// turning onto the one it fights for this long after losing it instead of flicking away.
constexpr float kKeepTargetSeconds = 0.6f;
constexpr float kHeadshotRange = 15;      // metres: the kit counts headshots only closer than this
constexpr float kHeadToChest = 0.4f;      // metres below the head's centre on a full-size enemy
constexpr float kTrackSmoothing = 0.15f;  // seconds over which a target's speed is judged

// Eyes are not a ray per enemy every frame: what an enemy shows is looked at again this often.
constexpr double kSightRecheckSeconds = 0.1;

float heading(Vec3 d) {
  return std::atan2(d.x, d.z) * kRadToDeg;
}
float elevation(Vec3 d) {
  Vec3 n = d.normalized();
  return std::asin(std::clamp(n.y, -1.0f, 1.0f)) * kRadToDeg;
}
float wrap(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees < -180) degrees += 360;
  return degrees;
}
bool inside(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

}  // namespace

void CombatPilot::reset() {
  BotProfile keep = profile_;
  *this = CombatPilot{};
  profile_ = keep;
}

bool CombatPilot::findRig(BotContext& bot) {
  if (player_ && controls_ && motor_) return true;
  Scene& scene = bot.engine().scene();
  player_ = scene.findFirst<FpsPlayer>();
  controls_ = scene.findFirst<PlayerControls>();
  motor_ = scene.findFirst<PlayerMotor>();
  weapons_ = scene.findFirst<WeaponManager>();
  grid_ = scene.findFirst<NavGrid>();
  camera_ = motor_ ? motor_->cameraObject : nullptr;
  return player_ && controls_ && motor_ && camera_;
}

// Drags the view and walks the stick once, and reads what moved: a person learns the
// controls' direction and speed the same way.
bool CombatPilot::calibrate() {
  Vec3 f = camera_->forward();
  switch (calibrationStep_) {
    case 0:
      calibrationStart_ = {heading(f), elevation(f)};
      controls_->lookDrag({kCalibrationPixels, kCalibrationPixels});
      ++calibrationStep_;
      return false;
    case 1: {
      const float dYaw = wrap(heading(f) - calibrationStart_.x);
      const float dPitch = elevation(f) - calibrationStart_.y;
      if (std::fabs(dYaw) < 1e-3f && std::fabs(dPitch) < 1e-3f) return false;  // not yet applied
      yawPerPixel_ = dYaw / kCalibrationPixels;
      pitchPerPixel_ = dPitch / kCalibrationPixels;
      controls_->lookDrag({-kCalibrationPixels, -kCalibrationPixels});
      controls_->joystickDown(kJoystickOrigin);
      controls_->joystickDrag(kJoystickOrigin + Vec2{0, -kJoystickReach});
      forwardSign_ = controls_->move().y > 0 ? -1.0f : 1.0f;
      controls_->joystickUp();
      const bool measured = std::fabs(yawPerPixel_) > 1e-4f && std::fabs(pitchPerPixel_) > 1e-4f;
      calibrationStep_ = measured ? 2 : 0;  // a view at its pitch limit: measure again
      return measured;
    }
    default:
      return true;
  }
}

std::optional<CombatPilot::Target> CombatPilot::nearestEnemy(BotContext& bot) {
  Scene& scene = bot.engine().scene();
  PhysicsWorld* world = scene.physics();
  const Vec3 eye = camera_->position();
  const double now = bot.engine().time().time;
  // The head of each enemy, by its damage: the first active head part in tree order.
  auto& heads = heads_;
  heads.clear();
  scene.forEach<BodyPart>([&](const BodyPart* part) {
    if (part->isHead() && std::none_of(heads.begin(), heads.end(),
                                       [&](const auto& h) { return h.first == part->enemy; }))
      heads.emplace_back(part->enemy, part);
  });
  std::vector<SightMemo>& seen = seen_;
  seen.clear();
  std::optional<Target> best;
  scene.forEach<Enemy>([&](Enemy* marker) {
    SceneObject& body = marker->object();
    SceneObject* root = body.parent() ? body.parent() : &body;
    auto* dmg = root->get<EnemyDamage>();
    if (dmg && dmg->dead()) return;
    Target t;
    t.root = root;
    t.aimPoint = body.position() + Vec3{0, 1.5f, 0};
    for (const auto& [enemy, head] : heads)
      if (enemy == dmg && inside(&head->object(), &body)) {
        const Collider* c = head->object().get<Collider>();
        t.aimPoint = head->object().transformPoint(c ? c->center : Vec3{});
        break;
      }
    auto inSight = [&](Vec3 point) {
      if (!world) return false;
      const float d = Vec3::distance(eye, point);
      auto hit =
          world->raycast(eye, (point - eye).normalized(), d + 1, {&player_->object(), false});
      return hit && hit->collider && inside(&hit->collider->object(), root);
    };
    // Only a pointer compared: an enemy gone and another made at its address inherits at most
    // one look's worth of an answer.
    auto memo = std::find_if(sight_.begin(), sight_.end(),
                             [&](const SightMemo& m) { return m.root == root; });
    SightMemo look = memo != sight_.end() ? *memo : SightMemo{root};
    if (memo == sight_.end() || now >= look.due) {
      look.due = now + kSightRecheckSeconds;
      look.head = inSight(t.aimPoint);
      look.chestKnown = false;
    }
    t.distance = Vec3::distance(eye, t.aimPoint);
    t.visible = look.head;
    // Past headshot range a head is a small mark and scores no bonus: the chest is surer. A
    // chest aimer takes the chest whenever it shows, and the head over cover.
    const Vec3 chest = t.aimPoint - Vec3{0, kHeadToChest * root->lossyScale().y, 0};
    const bool wantsChest = !profile_.aimAtHead || t.distance > kHeadshotRange;
    if (wantsChest && !look.chestKnown) look.chest = inSight(chest), look.chestKnown = true;
    seen.push_back(look);
    if (wantsChest && look.chest) t.aimPoint = chest, t.visible = true;
    // In sight beats hidden, and the one already in the sights beats a nearer newcomer.
    auto rank = [this](const Target& x) { return x.visible ? (x.root == target_ ? 0 : 1) : 2; };
    const bool better =
        !best || rank(t) < rank(*best) || (rank(t) == rank(*best) && t.distance < best->distance);
    if (better) best = t;
  });
  std::swap(sight_, seen);
  return best;
}

SceneObject* CombatPilot::nearestPickup(BotContext& bot) const {
  SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  const Vec3 at = player_->object().position();
  for (SceneObject* o : bot.engine().scene().findWithTag("Usable")) {
    if (givenUp_.count(o)) continue;
    const float d = Vec3::distance(at, o->position());
    if (d < bestDistance) best = o, bestDistance = d;
  }
  return best;
}

Vec2 CombatPilot::turnToward(Vec3 point, float maxDegrees, bool level) {
  const Vec3 f = camera_->forward();
  const Vec3 d = point - camera_->position();
  const float yawError = wrap(heading(d) - heading(f));
  const float pitchError = (level ? 0.0f : elevation(d)) - elevation(f);
  const float yawStep = std::clamp(yawError * 0.6f, -maxDegrees, maxDegrees);
  const float pitchStep = std::clamp(pitchError * 0.6f, -maxDegrees, maxDegrees);
  controls_->lookDrag({yawStep / yawPerPixel_, pitchStep / pitchPerPixel_});
  return {yawError, pitchError};
}

void CombatPilot::walk(bool forward, float strafe) {
  if (!forward && strafe == 0) {
    if (walking_) controls_->joystickUp();
    walking_ = false;
    return;
  }
  if (!walking_) controls_->joystickDown(kJoystickOrigin);
  walking_ = true;
  controls_->joystickDrag(
      kJoystickOrigin + Vec2{strafe * kJoystickReach, forward ? forwardSign_ * kJoystickReach : 0});
}

void CombatPilot::handleStuck(float dt) {
  const Vec3 at = player_->object().position();
  if (!walking_ || strafeLeft_ > 0) {
    stuckTime_ = 0;
  } else if (Vec3::distance(at, lastPosition_) < 0.02f) {
    stuckTime_ += dt;
  } else {
    stuckTime_ = 0;
  }
  lastPosition_ = at;
  if (stuckTime_ > 0.8f) {
    strafeLeft_ = 1.0f;
    strafeSide_ = -strafeSide_;
    stuckTime_ = 0;
  }
  strafeLeft_ = std::max(0.0f, strafeLeft_ - dt);
}

void CombatPilot::track(const Target& target, float dt) {
  const Vec3 at = target.root->position();
  if (target.root == target_) {
    const float k = std::min(1.0f, dt / kTrackSmoothing);
    targetVelocity_ = targetVelocity_ + ((at - targetAt_) / dt - targetVelocity_) * k;
  } else {
    targetVelocity_ = {};
    aimAge_ = profile_.aimCorrectSeconds;  // a new target: a fresh error
  }
  targetAt_ = at;
}

Vec3 CombatPilot::aimedPoint(BotContext& bot, const Target& target, float dt) {
  const Vec3 eye = camera_->position();
  const Vec3 line = target.aimPoint - eye;
  const float dist = line.length();
  if (dist < 1e-3f) return target.aimPoint;
  const Vec3 n = line / dist;
  if ((aimAge_ += dt) >= profile_.aimCorrectSeconds) {
    aimAge_ = 0;
    const Vec3 across = targetVelocity_ - n * targetVelocity_.dot(n);
    const float cone = profile_.aimErrorDegrees + profile_.aimErrorPerMetre * dist +
                       profile_.aimErrorPerSpeed * across.length();
    Random& rng = bot.engine().random();
    // Uniform over the error's disc, as a thumb's misses spread.
    aimErrorDegrees_ = cone > 0 ? cone * std::sqrt(rng.floatRange(0, 1)) : 0;
    aimErrorTurn_ = rng.floatRange(0, 2 * kPi);
  }
  if (aimErrorDegrees_ <= 0) return target.aimPoint;
  const Vec3 side = std::fabs(n.y) < 0.95f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  const Vec3 u = n.cross(side).normalized();
  const Vec3 v = n.cross(u);
  const float off = dist * std::tan(aimErrorDegrees_ * kDegToRad);
  return target.aimPoint + (u * std::cos(aimErrorTurn_) + v * std::sin(aimErrorTurn_)) * off;
}

void CombatPilot::fight(BotContext& bot, const Target& target, bool mayFire, float dt) {
  walk(false, 0);
  const Vec2 error = turnToward(aimedPoint(bot, target, dt), maxTurn_, false);
  Weapon* gun = weapons_ ? weapons_->current() : nullptr;
  // Fire once the aim is inside the part aimed at: a head is about a quarter metre across.
  const float halfSize = profile_.aimAtHead ? 0.1f : 0.2f;
  const float tolerance = std::max(0.5f, std::atan2(halfSize, target.distance) * kRadToDeg);
  const bool onTarget = std::fabs(error.x) < tolerance && std::fabs(error.y) < tolerance;
  if (gun && gun->ammoInMagazine == 0 && !gun->reloading()) controls_->pressReload();
  const bool pull = mayFire && onTarget && gun && gun->ready();
  // Semi-automatic guns need a fresh press per shot, so the finger lifts between shots, and a
  // thumb taps only so fast.
  const bool semi = gun && !gun->automatic;
  const bool tapTooSoon =
      semi && profile_.tapsPerSecond > 0 && sinceTap_ < 1 / profile_.tapsPerSecond;
  const bool down = pull && (fireDown_ ? !semi : !tapTooSoon);
  if (down && !fireDown_) sinceTap_ = 0;
  controls_->setFireHeld(down);
  fireDown_ = down;
}

void CombatPilot::tryHeal(BotContext& bot, LevelManagerScript& manager) {
  if (player_->hitPoints >= kHealBelow || player_->dead() || !manager.healButton) return;
  const Button* b = manager.healButton->get<Button>();
  if (b && b->interactable && manager.healButton->activeInHierarchy())
    bot.tap(manager.healButton->path());
}

void CombatPilot::tryUse(SceneObject& pickup) {
  // Close enough: look down at it and press and release the use control.
  turnToward(pickup.position(), maxTurn_, false);
  controls_->setUseHeld(!usePressed_);
  usePressed_ = !usePressed_;
}

void CombatPilot::tick(BotContext& bot, LevelManagerScript& manager) {
  if (!findRig(bot) || player_->dead() || !player_->object().activeInHierarchy()) return;
  if (!calibrate()) return;
  const float dt = static_cast<float>(bot.engine().time().deltaTime);
  if (dt <= 0) return;  // paused or frozen: hands off
  maxTurn_ = profile_.turnDegreesPerSecond * dt;
  sinceTap_ += dt;
  tryHeal(bot, manager);
  handleStuck(dt);

  std::optional<Target> enemy = nearestEnemy(bot);
  if (enemy && enemy->visible) {
    track(*enemy, dt);
    if (enemy->root != target_) target_ = enemy->root, sinceSeen_ = 0;
    unseen_ = 0;
    sinceSeen_ += dt;
    lostFor_ = 0;
    lastAim_ = enemy->aimPoint;
    fight(bot, *enemy, sinceSeen_ >= profile_.reactionSeconds, dt);
    return;
  }
  unseen_ += dt;
  controls_->setFireHeld(false);
  fireDown_ = false;
  if (target_ && (lostFor_ += dt) < kKeepTargetSeconds) {
    walk(false, 0);
    turnToward(lastAim_, maxTurn_, false);
    return;
  }
  target_ = nullptr;
  if (Weapon* gun = weapons_ ? weapons_->current() : nullptr)
    if (gun->ammoInMagazine < gun->magazineSize / 2 && gun->canReload() && !gun->reloading())
      controls_->pressReload();

  const bool wantsHealth = player_->hitPoints < 70 || manager.healChances == 0;
  SceneObject* pickup = wantsHealth ? nearestPickup(bot) : nullptr;
  if (pickup != pickupGoal_) pickupGoal_ = pickup, pickupTime_ = 0;
  Vec3 goal;
  if (pickup) {
    pickupTime_ += dt;
    if (pickupTime_ > kPickupGiveUpSeconds) givenUp_.insert(pickup);
    goal = pickup->position();
    if (Vec3::distance(player_->object().position(), goal) < 2.2f) {
      walk(false, 0);
      tryUse(*pickup);
      return;
    }
  } else if (enemy && unseen_ >= kHuntAfterSeconds) {
    goal = enemy->aimPoint;
  } else {
    walk(false, 0);
    return;
  }
  // Round the cover on the arena's walking map, as a person who knows the ground would.
  const Vec3 step = nav_.steer(grid_, player_->object().position(), goal);
  const Vec2 error = turnToward({step.x, goal.y, step.z}, maxTurn_, true);
  const float strafe = strafeLeft_ > 0 ? strafeSide_ : 0;
  walk(std::fabs(error.x) < 35 && strafe == 0, strafe);
}

}  // namespace wb
