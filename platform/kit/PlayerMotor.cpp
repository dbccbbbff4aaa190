/*
 * Turns look and move input into capsule motion. Each frame Update first accepts any outside turn,
 * adds look input, eases recoil and blends horizontal velocity towards the wished one, then moves
 * in two passes: slide() for the level part and a single vertical sweep that decides grounded_.
 * Yaw and pitch hold the aim without recoil, which applyView adds only while posing body and
 * camera. A dead player gets no input but still falls.
 */
#include "platform/kit/PlayerMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/AimAssist.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/PlayerControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

namespace wb {
namespace {

constexpr float kSkin = 0.01f;         // gap kept to surfaces so sweeps never start inside them
constexpr float kGroundNormal = 0.6f;  // steepest floor: about 53 degrees
constexpr float kGroundSnap = 0.25f;   // how far down a walking player sticks to a slope

}  // namespace

void PlayerMotor::reflect(Reflection& r) {
  WB_FIELD(r, walkSpeed);
  WB_FIELD(r, sprintSpeed);
  WB_FIELD(r, jumpSpeed);
  WB_FIELD(r, gravity);
  r.field("yaw", yaw_);
  r.field("pitch", pitch_);
  r.field("grounded", grounded_);
}

void PlayerMotor::Start() {
  yaw_ = object().rotation().eulerAngles().y;
  applyView();
}

// applied_ holds the rotation applyView last wrote, so a difference means other code turned the
// object. Going through setLook also drops leftover recoil, so the new facing is taken exactly.
void PlayerMotor::followOutsideTurn() {
  if (object().localRotation == applied_) return;
  const Vec3 angles = object().rotation().eulerAngles();
  setLook(angles.y, angles.x);
}

void PlayerMotor::teleport(Vec3 position) {
  object().setPosition(position);
  velocity_ = {};
}

void PlayerMotor::setLook(float yaw, float pitch) {
  yaw_ = yaw;
  pitch_ = std::clamp(pitch, -maxPitch, maxPitch);
  recoilPitch_ = recoilYaw_ = 0;
  applyView();
}

void PlayerMotor::lookAt(Vec3 point) {
  Vec3 eye = cameraObject ? cameraObject->position() : object().position();
  Vec3 d = point - eye;
  float len = d.length();
  if (len < 1e-4f) return;
  // Negative pitch looks up, hence the minus: a point 1 m up and 1 m ahead gives yaw 0 and pitch
  // -45.
  setLook(std::atan2(d.x, d.z) * kRadToDeg, -std::asin(d.y / len) * kRadToDeg);
}

void PlayerMotor::addRecoil(float pitchDegrees, float yawDegrees) {
  recoilPitch_ -= pitchDegrees;  // negative pitch looks up
  recoilYaw_ += yawDegrees;
}

void PlayerMotor::applyView() {
  object().localRotation = applied_ = Quat::euler(0, yaw_ + recoilYaw_);
  if (!cameraObject) return;
  float pitch = std::clamp(pitch_ + recoilPitch_, -maxPitch, maxPitch);
  cameraObject->localRotation = Quat::euler(pitch, 0);
  float bob = std::sin(bobPhase_) * 0.035f;
  cameraObject->localPosition = {std::cos(bobPhase_ * 0.5f) * 0.02f, eyeHeight + bob, 0};
}

// Each blocked sweep stops kSkin short of the surface and removes the part of the remaining motion
// that runs into it. With a wall normal of (-1,0,0), a rest of (0.1,0,0.1) becomes (0,0,0.1).
// After four blocked sweeps, as in a tight corner, whatever motion is left is dropped.
Vec3 PlayerMotor::slide(Vec3 from, Vec3 delta) {
  PhysicsWorld* world = scene().physics();
  if (!world) return from + delta;
  Vec3 pos = from;
  for (int i = 0; i < 4 && delta.length() > 1e-5f; ++i) {
    auto hit = world->sweepCapsule(pos, pos + delta, radius, height, {&object(), false});
    if (!hit) return pos + delta;
    float len = delta.length();
    Vec3 dir = delta / len;
    float travel = std::max(0.0f, hit->distance - kSkin);
    pos += dir * travel;
    Vec3 rest = dir * (len - travel);
    delta = rest - hit->normal * rest.dot(hit->normal);
  }
  return pos;
}

void PlayerMotor::Update() {
  float dt = static_cast<float>(time().deltaTime);
  if (dt <= 0) return;
  followOutsideTurn();
  bool alive = !player || !player->dead();
  Vec2 look = controls && alive ? controls->takeLook() : Vec2{};
  if (aimAssist && controls && alive) look = aimAssist->adjust(look, controls->lookDevice(), dt);
  yaw_ += look.x;
  pitch_ = std::clamp(pitch_ - look.y, -maxPitch, maxPitch);
  // The exponential makes recovery independent of frame rate: about 14% of the kick goes in a 1/60
  // s frame, however the frames are split.
  float recover = 1 - std::exp(-9 * dt);
  recoilPitch_ -= recoilPitch_ * recover;
  recoilYaw_ -= recoilYaw_ * recover;

  Vec2 m = controls && alive ? controls->move() : Vec2{};
  bool sprint = controls && alive && controls->sprinting() && m.y > 0.1f;
  Quat facing = Quat::euler(0, yaw_);
  Vec3 wish = (facing * Vec3{1, 0, 0}) * m.x + (facing * Vec3{0, 0, 1}) * m.y;
  wish = wish * (sprint ? sprintSpeed : walkSpeed);
  // Quick to answer on the ground, sluggish in the air.
  float accel = 1 - std::exp(-(grounded_ ? 14.0f : 2.5f) * dt);
  velocity_.x += (wish.x - velocity_.x) * accel;
  velocity_.z += (wish.z - velocity_.z) * accel;

  bool jump = controls && alive && controls->takeJump();
  if (grounded_ && jump) {
    velocity_.y = jumpSpeed;
    grounded_ = false;
  } else {
    velocity_.y -= gravity * dt;
  }

  Vec3 pos = slide(object().position(), Vec3{velocity_.x, 0, velocity_.z} * dt);
  bool wasGrounded = grounded_;
  grounded_ = false;
  if (PhysicsWorld* world = scene().physics()) {
    // Standing at 60 frames per second, gravity of 18 gives a speed of -0.3 and a fall of -0.005,
    // which the snap extends to -0.255. A jump has already cleared grounded_, so it is not pulled
    // back down.
    float fall = velocity_.y * dt;
    // Walking down a slope keeps the feet on it instead of skipping off.
    if (wasGrounded && velocity_.y <= 0) fall -= kGroundSnap;
    Vec3 to = pos + Vec3{0, fall, 0};
    auto hit = world->sweepCapsule(pos, to, radius, height, {&object(), false});
    if (hit) {
      float travel = std::max(0.0f, hit->distance - kSkin);
      pos.y += (fall < 0 ? -travel : travel);
      if (fall < 0 && hit->normal.y >= kGroundNormal) grounded_ = true;
      // A ceiling ends the rise, and a floor stops gravity from building up while standing. On a
      // surface too steep to stand on, the downward speed is kept.
      if (velocity_.y > 0 || grounded_) velocity_.y = 0;
    } else if (wasGrounded && velocity_.y <= 0) {
      pos.y += velocity_.y * dt;  // walked off an edge: no snap, just fall
    } else {
      pos = to;
    }
  } else {
    pos.y += velocity_.y * dt;
  }
  object().setPosition(pos);

  float speed = std::sqrt(velocity_.x * velocity_.x + velocity_.z * velocity_.z);
  if (grounded_ && speed > 0.5f) bobPhase_ += dt * speed * 2.2f;
  applyView();
}

}  // namespace wb
