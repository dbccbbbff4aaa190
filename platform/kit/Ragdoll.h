#pragma once

#include <vector>

#include "platform/kit/DamageInfo.h"
#include "platform/runtime/Behaviour.h"

namespace wb {

class RigidBody;

// How an enemy falls: its body parts become rigid bodies held together by joints. Each bone
// names a part object of the living body and the part it hangs from (nullptr for the root
// bone, the hips). On collapse the parts leave the living body for a ragdoll object under the
// enemy's root, keeping their world placements, so their BodyParts (and headshot flags) stay
// the same and the dead body can still be hit. Once every part has lain still for a moment
// (or, after a while, only creeps) the ragdoll sleeps, so a corpse costs the simulation nothing
// until a shot wakes it. Masses in kilograms, limits in degrees.
class Ragdoll : public Behaviour {
 public:
  struct Bone {
    SceneObject* part = nullptr;
    SceneObject* parent = nullptr;
    float mass = 5;
    float swingLimit = 45;
    float twistLimit = 20;
  };
  std::vector<Bone> bones;
  float shotImpulse = 25;  // newton-seconds given to the part that was hit

  const char* className() const override { return "Ragdoll"; }
  void Update() override;

  bool empty() const { return bones.empty(); }
  bool collapsed() const { return ragdollRoot_ != nullptr; }
  // Turns the parts into the ragdoll; returns its object. `lastHit` pushes the part it names.
  SceneObject& collapse(const DamageInfo& lastHit);

 private:
  SceneObject* ragdollRoot_ = nullptr;
  std::vector<RigidBody*> bodies_;  // the parts' bodies, made by collapse()
  float stillFor_ = 0;  // seconds every awake part has moved slower than the settle speed
  float awakeFor_ = 0;  // seconds since it last woke
};

}  // namespace wb
