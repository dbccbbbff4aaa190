#pragma once

#include "platform/kit/FireStagger.h"
#include "platform/kit/KitReports.h"
#include "platform/runtime/Behaviour.h"

namespace wb {

class Scene;

// The kit's per-scene settings and the game's reports. One per scene; kit code finds it with
// kitReports(scene). `reports` is non-owning: the game keeps its implementation alive for the
// scene. Distances in metres.
class ShooterKit : public Behaviour {
 public:
  const char* className() const override { return "ShooterKit"; }
  void reflect(Reflection& r) override;

  KitReports* reports = nullptr;  // nullptr: reports go nowhere
  // A head part counts a headshot only from closer than this.
  float headshotDistance = 15;
  // Seconds a dead enemy's ragdoll stays before it is cleared away.
  float corpseSeconds = 6;
  // The kit sounds a headshot at the head part itself unless the game's headshot report does;
  // one sting per headshot.
  bool playHeadshotSound = true;
  // The scene's enemy guns take turns through this (EnemyAITuning::fireStagger).
  FireStagger enemyFire;
};

// The reports of the scene's ShooterKit, or a set that does nothing.
KitReports& kitReports(Scene& scene);
// The scene's kit settings, or nullptr.
ShooterKit* shooterKit(Scene& scene);

}  // namespace wb
