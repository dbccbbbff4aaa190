#pragma once

#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

class Image;

// Arcs round the crosshair that point toward whoever just hurt the player, so a shot from
// behind or the side says where to turn. `arcs` is a pool of images anchored on the crosshair
// whose sprite draws a piece of a ring at its top; each recent attacker keeps one, placed
// `radius` reference units off the crosshair at its bearing from `view` (the object that
// carries the player's heading) and turned to it every frame, so the arc follows as the player
// turns. An arc holds for `holdSeconds` and fades over `fadeSeconds`, real seconds. Bearings
// in degrees: 0 straight ahead (the arc above the crosshair), 90 to the right, -90 to the
// left, 180 behind.
class DamageIndicator : public Behaviour {
 public:
  std::vector<Image*> arcs;
  SceneObject* view = nullptr;
  float radius = 190;
  float holdSeconds = 0.5f;
  float fadeSeconds = 0.7f;

  const char* className() const override { return "DamageIndicator"; }
  void reflect(Reflection& r) override;
  void Update() override;

  // A hit from a source at `attacker` (world position).
  void showFrom(Vec3 attacker);
  // Bearing of `target` seen from `viewer`, on the ground plane, from -180 to 180.
  static float bearing(const SceneObject& viewer, Vec3 target);

 private:
  struct Mark {
    Vec3 from;
    float age = 0;
    bool live = false;
  };
  void takeArcs();
  void refresh();
  std::vector<Mark> marks_;
  std::vector<float> alphas_;  // each arc's own alpha at full strength
};

}  // namespace wb
