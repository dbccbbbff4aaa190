#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/kit/NavAgent.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

class WaypointGroup;
class EnemyDamage;
class FpsPlayer;
class NavGrid;
class SoundSource;

// An enemy's mind, on its root. It walks its waypoint group's children in a loop from the
// first; it notices the player within sight range and field of view when a ray reaches them
// (or at once when hurt), waits its reaction delay, then chases and shoots in bursts with
// limited accuracy (0: wild, 1: dead on), and gives up after losing sight for a while. It stops
// when its enemy damage is dead. With a NavGrid in the scene it walks round cover, not through it.
// Speeds in metres per second, angles in degrees, times in seconds of game time.
class EnemyAI : public Behaviour {
 public:
  enum class State { Patrol, Alerted, Chase, Attack, Dead };

  const char* className() const override { return "EnemyAI"; }
  void reflect(Reflection& r) override;
  void Start() override;
  void Update() override;

  WaypointGroup* waypointGroup = nullptr;
  EnemyDamage* damage = nullptr;
  FpsPlayer* target = nullptr;  // found on the first frame when not set
  NavGrid* navGrid = nullptr;   // found on the first frame when not set
  SceneObject* muzzle = nullptr;
  SceneObject* muzzleFlash = nullptr;
  SoundSource* source = nullptr;
  SoundClip shotSound;
  // Limb pivots for the walk cycle (any may be nullptr).
  SceneObject* leftLeg = nullptr;
  SceneObject* rightLeg = nullptr;
  SceneObject* leftArm = nullptr;
  SceneObject* rightArm = nullptr;

  float walkSpeed = 1.6f;
  float runSpeed = 3.6f;
  float turnSpeed = 300;
  float sightRange = 35;
  float fieldOfView = 150;
  float attackRange = 22;
  float accuracy = 0.6f;
  float reactionDelay = 0.6f;
  float shotDamage = 6;
  float fireRate = 3;
  int burstLength = 3;
  float burstPause = 1.1f;
  float loseSightSeconds = 5;
  float waypointReach = 0.6f;
  float eyeHeight = 1.55f;  // above the root, which stands on the ground

  State state() const { return state_; }
  std::size_t waypointIndex() const { return waypoint_; }
  // Hurt by someone at `from`: turns to face them without waiting.
  void alert(Vec3 from);

 private:
  bool seesTarget();
  void patrol(float dt);
  void chase(float dt);
  void attack(float dt);
  void moveTowards(Vec3 point, float speed, float dt);
  void faceTowards(Vec3 point, float dt);
  void shoot();
  void animate(float dt, float speed);
  void stickToGround();

  State state_ = State::Patrol;
  std::size_t waypoint_ = 0;
  float stateTime_ = 0;
  float shotCooldown_ = 0;
  int burstLeft_ = 0;
  float lostSight_ = 0;
  float flashLeft_ = 0;
  float stride_ = 0;
  float sightCheck_ = 0;
  bool sawTarget_ = false;
  Vec3 lastSeen_;
  NavAgent nav_;
};

}  // namespace wb
