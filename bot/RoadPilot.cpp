#include "bot/RoadPilot.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Input.h"

namespace wb {
namespace {

constexpr float kDeadBand = 2.5f;  // degrees of heading error left alone

Vec3 flat(Vec3 v) {
  return {v.x, 0, v.z};
}

float yawOf(Vec3 v) {
  return std::atan2(v.x, v.z) * kRadToDeg;
}

// Where along segment a-b the point p projects, from 0 at a to 1 at b.
float along(Vec3 a, Vec3 b, Vec3 p) {
  Vec3 ab = flat(b - a);
  float len2 = ab.dot(ab);
  return len2 > 0 ? flat(p - a).dot(ab) / len2 : 1;
}

}  // namespace

void RoadPilot::setRoad(std::vector<Vec3> points) {
  road_ = std::move(points);
  segment_ = 0;
  placed_ = false;
}

void RoadPilot::placeOnNearestSegment(Vec3 position) {
  float best = 1e30f;
  for (std::size_t i = 0; i + 1 < road_.size(); ++i) {
    Vec3 a = road_[i], b = road_[i + 1];
    Vec3 on = a + (b - a) * std::clamp(along(a, b, position), 0.0f, 1.0f);
    float d = Vec3::distance(flat(on), flat(position));
    if (d < best) best = d, segment_ = i;
  }
  placed_ = true;
}

float RoadPilot::headingError(Vec3 position, Vec3 forward, Vec3 aim) {
  return std::remainder(yawOf(flat(aim - position)) - yawOf(flat(forward)), 360.0f);
}

float RoadPilot::cornerSpeed(float degrees) {
  if (degrees < 12) return 60;
  if (degrees < 30) return 24;
  if (degrees < 50) return 17;
  return 12;
}

void RoadPilot::advance(Vec3 position) {
  // The nearest segment from here on, so a bend that comes close to a later part of the road
  // never makes the pilot skip ahead.
  while (segment_ + 2 < road_.size() && along(road_[segment_], road_[segment_ + 1], position) > 1)
    ++segment_;
}

Vec3 RoadPilot::pointAhead(Vec3 position, float distance) const {
  std::size_t i = segment_;
  Vec3 a = road_[i], b = road_[i + 1];
  float t = std::clamp(along(a, b, position), 0.0f, 1.0f);
  Vec3 from = a + (b - a) * t;
  for (;;) {
    float left = Vec3::distance(flat(from), flat(road_[i + 1]));
    if (distance <= left || i + 2 >= road_.size()) {
      Vec3 dir = flat(road_[i + 1] - from).normalized();
      return from + dir * std::min(distance, left + 30);  // beyond the end: straight on
    }
    distance -= left;
    from = road_[++i];
  }
}

float RoadPilot::sharpestTurnWithin(Vec3 position, float distance) const {
  float sharpest = 0;
  float covered = Vec3::distance(flat(position), flat(road_[segment_ + 1]));
  for (std::size_t i = segment_ + 1; i + 1 < road_.size() && covered < distance; ++i) {
    float turn = std::fabs(
        std::remainder(yawOf(road_[i + 1] - road_[i]) - yawOf(road_[i] - road_[i - 1]), 360.0f));
    sharpest = std::max(sharpest, turn);
    covered += Vec3::distance(flat(road_[i]), flat(road_[i + 1]));
  }
  return sharpest;
}

float RoadPilot::distanceToEnd(Vec3 position) const {
  if (road_.size() < 2) return 0;
  float d = Vec3::distance(flat(position), flat(road_[segment_ + 1]));
  for (std::size_t i = segment_ + 1; i + 1 < road_.size(); ++i)
    d += Vec3::distance(flat(road_[i]), flat(road_[i + 1]));
  return d;
}

RoadPilot::Keys RoadPilot::drive(Vec3 position, Vec3 forward, float speed) {
  Keys k;
  if (road_.size() < 2) return k;
  if (!placed_) placeOnNearestSegment(position);
  advance(position);
  const float lookAhead = 9 + 0.55f * std::max(0.0f, speed);
  const float error = headingError(position, forward, pointAhead(position, lookAhead));
  k.right = error > kDeadBand;
  k.left = error < -kDeadBand;
  // Brake in time: the distance a car needs to shed its speed, plus a margin.
  const float braking = speed * speed / 12 + 15;
  float wanted = cornerSpeed(sharpestTurnWithin(position, braking));
  if (std::fabs(error) > 60) wanted = std::min(wanted, 8.0f);  // way off line: slow and turn
  k.throttle = speed < wanted;
  k.brake = speed > wanted + 2.5f;
  return k;
}

void RoadPilot::press(Input& input, const Keys& keys) {
  auto set = [&input](Key key, bool down) {
    if (down && !input.held(key)) input.keyDown(key);
    if (!down && input.held(key)) input.keyUp(key);
  };
  set(Key::W, keys.throttle);
  set(Key::S, keys.brake);
  set(Key::A, keys.left);
  set(Key::D, keys.right);
}

void RoadPilot::releaseAll(Input& input) {
  press(input, {});
}

}  // namespace wb
