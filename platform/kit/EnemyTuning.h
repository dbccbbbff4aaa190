#pragma once

#include "platform/content/BoundedValue.h"

namespace wb {

// What an enemy soldier's mind is tuned by. Each knob is declared once: its default here, its
// name and allowed range in `each`, through which content/kit_enemy.ini is read and EnemyAI
// registers the knobs for scenarios. Speeds in metres per second, angles in degrees, times in
// seconds of game time.
struct EnemyAITuning {
  float walkSpeed = 1.6f;
  float runSpeed = 3.6f;
  float sightRange = 35;
  float fieldOfView = 150;
  float attackRange = 22;
  float accuracy = 0.6f;           // 0: sprays wildly, 1: every shot where it aims
  float reactionDelay = 0.6f;      // reaction time at point-blank range
  float reactionPerMetre = 0.02f;  // more reaction time for each metre away
  float spreadPerMetre = 0.3f;     // more cone (times 1 - accuracy) for each metre away
  float spreadPerSpeed = 2;        // more cone for each m/s the player moves across the aim
  float fireStagger = 0.15f;       // least time between two enemy shots in the scene
  float shotDamage = 5;            // hit points one bullet takes from the player
  float fireRate = 3;
  int burstLength = 3;
  float burstPause = 1.1f;

  // Calls f(bound, knob) for every knob of `t` (an EnemyAITuning, const or not).
  template <class T, class F>
  static void each(T& t, F&& f) {
    f(Bound{"accuracy", 0, 1}, t.accuracy);
    f(Bound{"reactionDelay", 0, 10}, t.reactionDelay);
    f(Bound{"reactionPerMetre", 0, 1}, t.reactionPerMetre);
    f(Bound{"spreadPerMetre", 0, 5}, t.spreadPerMetre);
    f(Bound{"spreadPerSpeed", 0, 20}, t.spreadPerSpeed);
    f(Bound{"fireStagger", 0, 5}, t.fireStagger);
    f(Bound{"burstPause", 0, 30}, t.burstPause);
    f(Bound{"walkSpeed", 0, 20}, t.walkSpeed);
    f(Bound{"runSpeed", 0, 30}, t.runSpeed);
    f(Bound{"sightRange", 1, 500}, t.sightRange);
    f(Bound{"fieldOfView", 1, 360}, t.fieldOfView);
    f(Bound{"attackRange", 0.5f, 500}, t.attackRange);
    f(Bound{"shotDamage", 0, 1000}, t.shotDamage);
    f(Bound{"fireRate", 0.1f, 30}, t.fireRate);
    f(Bound{"burstLength", 1, 100}, t.burstLength);
  }
};

// The whole of content/kit_enemy.ini: the mind's knobs and the body's, which the enemy's
// damage and body parts take. Declared the same way.
struct EnemyTuning {
  float hitPoints = 100;
  EnemyAITuning ai;
  float headDamageFactor = 3;     // bullet damage multiplier on the head
  float limbDamageFactor = 0.6f;  // on arms and legs; the torso and hips take 1

  template <class T, class F>
  static void each(T& t, F&& f) {
    f(Bound{"hitPoints", 1, 10000}, t.hitPoints);
    EnemyAITuning::each(t.ai, f);
    f(Bound{"headDamageFactor", 0, 20}, t.headDamageFactor);
    f(Bound{"limbDamageFactor", 0, 20}, t.limbDamageFactor);
  }
};

}  // namespace wb
