#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/kit/EnemyTuning.h"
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
// and could see its eyes (or at once when hurt), waits its reaction time (longer at range),
// then chases and shoots in bursts, and gives up after losing sight for a while. It stops when
// its enemy damage is dead. With a NavGrid in the scene it walks round cover, not through it.
// It plays fair: it fires only along a clear line between its eyes and the player's, so the
// player can always see who shoots; it takes half its reaction again to aim at a player it
// lost sight of; its bullets spread wider at range and at a player moving across its aim
// (accuracy 0: wild, 1: dead on whatever the range); and the enemies of a scene take turns
// to fire through the kit's FireStagger. It holds fire while a screen lies over the player's
// view (the level's help dialog, say): nobody is shot while reading. Speeds in metres per second,
// angles in degrees, times in seconds of game time.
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

  EnemyAITuning tuning;
  float turnSpeed = 300;
  float loseSightSeconds = 5;
  float waypointReach = 0.6f;
  float eyeHeight = 1.55f;  // above the root, which stands on the ground

  State state() const { return state_; }
  std::size_t waypointIndex() const { return waypoint_; }
  // Hurt by someone at `from`: turns to face them without waiting.
  void alert(Vec3 from);

  // Seconds from noticing a player `distance` metres away to the first move against them.
  float reactionTime(float distance) const;
  // Half-angle of the cone a bullet flies in at a player `distance` metres away who moves
  // across the line of fire at `crossSpeed` metres per second.
  float spreadDegrees(float distance, float crossSpeed) const;

 private:
  bool seesTarget();
  // A ray from `from` to `to` meets the target before anything else.
  bool reachesTarget(Vec3 from, Vec3 to);
  // A ray from the target's eyes to ours meets nothing else first: the player could see us.
  // Also false when our eyes are inside cover, where the ray out would see through it.
  bool inTargetsView();
  Vec3 eye();
  void trackTarget(float dt);
  void startAttack();
  bool takeFireTurn();
  // The player is behind a modal screen (their PlayerControls say so).
  bool targetReading() const;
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
  bool reacquire_ = false;  // lost sight since it last took aim
  float reaction_ = 0;      // reaction time for the player where it noticed them
  float holdFire_ = 0;
  Vec3 lastSeen_;
  Vec3 targetAt_;
  Vec3 targetVelocity_;
  bool tracking_ = false;
  bool groundProbed_ = false;
  Vec3 groundProbedAt_;  // where it last looked for the ground under its feet
  NavAgent nav_;
};

}  // namespace wb
