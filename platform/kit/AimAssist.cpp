/*
 * Slows and bends a look turn toward an enemy's head or torso. On each call adjust first decides
 * whether help applies, then asks findTarget for an aim point, then adds friction, magnetism and
 * follow into one turn. Follow needs memory between calls: lastPart_ and lastAngles_ hold the
 * previous aim point, and each path that gives no help clears lastPart_ so that the next target
 * starts without a jump.
 */
#include "platform/kit/AimAssist.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/kit/BodyPart.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Scene.h"

namespace wb {
namespace {

// Candidates checked for a clear line of sight, nearest the crosshair first; more are rare.
constexpr std::size_t kSightChecks = 3;

// Brings an angle into -180 up to but not including 180: 190 gives -170. fmod keeps the sign of
// its input, hence the extra 360 for negatives.
float wrap(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  return (degrees < 0 ? degrees + 360.0f : degrees) - 180.0f;
}

// Heading (x, degrees right of +z) and elevation (y, degrees up) of a direction.
Vec2 anglesOf(Vec3 d) {
  const float len = d.length();
  if (len < 1e-6f) return {};
  return {std::atan2(d.x, d.z) * kRadToDeg,
          std::asin(std::clamp(d.y / len, -1.0f, 1.0f)) * kRadToDeg};
}

bool partOf(const SceneObject* o, const SceneObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

Vec3 middleOf(const BodyPart& part) {
  const SceneObject& o = part.object();
  const auto* c = o.get<Collider>();
  return c ? o.transformPoint(c->center) : o.position();
}

}  // namespace

void AimAssist::reflect(Reflection& r) {
  WB_FIELD(r, level);
  r.field("engaged", engaged_);
  AimAssistTuning::each(tuning, [&](const Bound& b, auto& knob) { r.field(b.key, knob); });
}

int AimAssist::currentLevel() const {
  return std::clamp(levelSetting ? levelSetting() : level, 0, 2);
}

std::optional<AimAssist::Target> AimAssist::findTarget() const {
  if (!cameraObject) return std::nullopt;
  const Vec3 eye = cameraObject->position();
  const Vec3 forward = cameraObject->forward();
  const Vec2 view = anglesOf(forward);
  std::vector<std::pair<float, Target>> near;
  // Taking the larger of the two keeps the clamp below valid even when the tuning sets minDegrees
  // above maxDegrees.
  const float widestZone = std::max(tuning.minDegrees, tuning.maxDegrees);
  // A point a degree past the widest zone is out whatever its distance: no angles worked out.
  const float outsideCos = std::cos(std::min(180.0f, widestZone + 1) * kDegToRad);
  scene().forEach<BodyPart>([&](BodyPart* part) {
    EnemyDamage* enemy = part->enemy;
    if (!enemy || enemy->dead()) return;
    if (!part->isHead() && part->object().name() != "Torso") return;
    const Vec3 point = middleOf(*part);
    const Vec3 d = point - eye;
    const float distance = d.length();
    if (distance < 0.3f || distance > tuning.range) return;
    const float cosine = std::clamp(forward.dot(d / distance), -1.0f, 1.0f);
    if (cosine < outsideCos) return;
    const float angle = std::acos(cosine) * kRadToDeg;
    // With the default tuning the zone is about 4 degrees at 10 m. At 3 m the 13 degrees are cut
    // to 7, and at 45 m the 0.9 is raised to 1.5.
    const float zone = std::clamp(std::atan2(tuning.zoneMetres, distance) * kRadToDeg,
                                  tuning.minDegrees, widestZone);
    if (angle >= zone) return;
    const Vec2 at = anglesOf(d);
    // Ranked by share of the zone, not by raw angle: 2 degrees off in a 4 degree zone (0.5) beats
    // 1.2 off in a 1.5 degree zone (0.8).
    near.push_back(
        {angle / zone, {part, enemy, point, {wrap(at.x - view.x), at.y - view.y}, zone}});
  });
  std::sort(near.begin(), near.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  PhysicsWorld* world = scene().physics();
  const SceneObject* self = cameraObject->parent() ? cameraObject->parent() : cameraObject;
  for (std::size_t i = 0; i < near.size() && i < kSightChecks; ++i) {
    const Target& t = near[i].second;
    if (!world) return t;
    const Vec3 d = t.point - eye;
    const float distance = d.length();
    auto hit = world->raycast(eye, d / distance, distance + 0.5f, {self, false});
    // Any collider under the enemy's object counts as a clear view, so an arm in front of the
    // chest does not block it.
    if (hit && hit->collider && partOf(&hit->collider->object(), t.enemy->object())) return t;
  }
  return std::nullopt;
}

Vec2 AimAssist::adjust(Vec2 look, LookDevice device, float dt) {
  engaged_ = false;
  const int lvl = currentLevel();
  const bool assisted = device == LookDevice::Touch || device == LookDevice::Pad;
  if (device == LookDevice::Mouse || lvl == 0) {
    // A mouse turn ends any help at once: the hand on it aims by itself.
    lastPart_ = nullptr;
    sinceTurn_ = 1e9f;
    return look;
  }
  // Other devices let the time add up. It starts huge, so nothing is followed before the first
  // touch or pad turn.
  sinceTurn_ = assisted ? 0 : sinceTurn_ + dt;
  if (sinceTurn_ > tuning.holdSeconds) {
    lastPart_ = nullptr;
    return look;
  }
  std::optional<Target> target = findTarget();
  if (!target) {
    lastPart_ = nullptr;
    return look;
  }
  const bool high = lvl == 2;
  const float friction = high ? tuning.highFriction : tuning.lowFriction;
  const float magnetism = high ? tuning.highMagnetism : tuning.lowMagnetism;
  const float follow = high ? tuning.highFollow : tuning.lowFollow;
  // Strongest on the aim point, fading to nothing at the zone's edge.
  const float closeness = 1 - std::clamp(target->offset.length() / target->zone, 0.0f, 1.0f);

  Vec2 turn = look * (1 - friction * closeness);
  const float size = look.length();
  const float gap = target->offset.length();
  // No turn means no pull, so magnetism alone never moves the view. The pull is capped at the gap
  // so it cannot overshoot: a 2 degree turn at 0.16 asks for 0.32, but a gap of 0.2 gives 0.2.
  if (size > 0 && gap > 1e-4f)
    turn = turn + target->offset * (std::min(gap, size * magnetism) / gap);

  // Measured from the eye in world headings, so the player's own steps shift these angles but
  // turning the view does not.
  const Vec2 angles = anglesOf(target->point - cameraObject->position());
  // Only the same part as last time has a motion to follow; the difference between two parts would
  // jerk the view.
  if (target->part == lastPart_) {
    const Vec2 moved{wrap(angles.x - lastAngles_.x), angles.y - lastAngles_.y};
    turn = turn + moved * (follow * closeness);
  }
  lastPart_ = target->part;
  lastAngles_ = angles;
  engaged_ = true;
  return turn;
}

}  // namespace wb
