#pragma once

#include <functional>
#include <optional>

#include "platform/kit/AimAssistTuning.h"
#include "platform/kit/PlayerControls.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

class BodyPart;
class EnemyDamage;

// Helps a thumb or a gamepad stick aim, never a mouse. Near an enemy's head or chest (a zone
// that narrows with distance, seen through no wall) the turn slows (friction) and bends a
// little toward the aim point (magnetism), and for a moment after each turn the crosshair
// keeps up with part of the enemy's motion across the view (follow). Level 0 is off, 1 low,
// 2 high; the game hands in its player's setting through `levelSetting`, read each frame.
// Look turns are in degrees: x yaw to the right, y pitch up, as PlayerControls gives them.
class AimAssist : public Behaviour {
 public:
  const char* className() const override { return "AimAssist"; }
  void reflect(Reflection& r) override;

  SceneObject* cameraObject = nullptr;
  AimAssistTuning tuning;
  int level = 0;                      // used when no levelSetting is handed in
  std::function<int()> levelSetting;  // 0 off, 1 low, 2 high

  // The turn to apply instead of `look`, which `device` made over `dt` seconds.
  Vec2 adjust(Vec2 look, LookDevice device, float dt);

  // Where the crosshair is helped toward: the nearest aim point (a head or a chest) in its zone
  // round the view's centre, in view angles from it (x right, y up), with its enemy. Follow
  // tracks one point: a target that changes from chest to head starts afresh.
  struct Target {
    BodyPart* part = nullptr;  // the head or the chest
    EnemyDamage* enemy = nullptr;
    Vec3 point;
    Vec2 offset;     // degrees from the view's centre
    float zone = 0;  // the zone's radius, degrees
  };
  std::optional<Target> findTarget() const;

 private:
  int currentLevel() const;
  BodyPart* lastPart_ = nullptr;
  Vec2 lastAngles_;  // the last aim point's heading and elevation from the eye
  float sinceTurn_ = 1e9f;
  bool engaged_ = false;  // read-out: helped on the last frame
};

}  // namespace wb
