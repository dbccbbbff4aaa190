#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace wb {

class Scene;
struct BulletParts;
class SweepMemos;
struct TriggerContact;

// PhysicsWorld on Bullet. The simulation advances in fixed 1/60 s steps of game time (a time
// scale of 0 freezes it), at most `maxSubSteps` per frame so a long frame cannot snowball.
// Before each step colliders whose settings (or scale) changed are rebuilt and static and
// kinematic ones take their objects' placements; after it dynamic bodies write theirs back and
// triggers deliver new entries. A dynamic body whose object was placed by code since the last
// write-back is moved there at rest: its velocities are zeroed, so a velocity meant to follow
// such a move is set after the next step.
class BulletPhysicsWorld : public PhysicsWorld {
 public:
  static constexpr double kFixedStep = 1.0 / 60.0;
  static constexpr int kMaxSubSteps = 6;

  explicit BulletPhysicsWorld(Scene& scene);
  ~BulletPhysicsWorld() override;

  void step(double gameDeltaTime) override;
  void addCollider(Collider& collider) override;
  void removeCollider(Collider& collider) override;
  void refreshBody(SceneObject& object) override;
  void addJoint(Joint& joint) override;
  void removeJoint(Joint& joint) override;
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    const QueryFilter& filter = {}) override;
  std::optional<RaycastHit> sweepCapsule(Vec3 from, Vec3 to, float radius, float height,
                                         const QueryFilter& filter = {}) override;
  std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                       const QueryFilter& filter = {}) override;

  // For platform code that drives Bullet directly (the raycast vehicle).
  btDiscreteDynamicsWorld* world();
  int stepsTaken() const { return stepsTaken_; }
  // Colliders whose settings changed are rebuilt, and every collider takes the placement its
  // object was given by code, now.
  void syncFromObjects();

 private:
  struct Entry;
  void build(Collider& collider);
  void destroy(Entry& entry);
  // After code moved an entry's object: its box in the broadphase follows.
  void refreshBroadphaseBox(Entry& entry);
  void buildJoint(Joint& joint);
  void destroyJoint(Joint& joint);
  // Numbers the sets of bodies that joints hold together (a body's user index), so the parts
  // of one set make no contacts with each other.
  void groupJointedBodies();
  void fixedStep();
  void writeBackDynamics();
  void deliverTriggers();
  std::optional<RaycastHit> castCapsule(Vec3 from, Vec3 to, float radius, float height,
                                        const QueryFilter& filter);

  Scene& scene_;
  std::unique_ptr<BulletParts> bullet_;
  std::unordered_map<Collider*, std::unique_ptr<Entry>> entries_;
  std::vector<Entry*> order_;  // registration order, so every walk repeats run to run
  std::vector<Joint*> pendingJoints_;
  std::vector<Joint*> joints_;  // built ones, in build order: the solver's order repeats
  // deliverTriggers' buffers for one trigger's overlaps, kept for their capacity.
  std::vector<Collider*> scratchInside_;
  std::vector<TriggerContact> scratchContacts_;
  double accumulator_ = 0;
  int stepsTaken_ = 0;
  int builds_ = 0;  // numbers every Bullet object made, so a reused address is told apart
  std::unique_ptr<SweepMemos> sweepMemos_;
};

// EngineConfig::physicsFactory for every scene.
std::unique_ptr<PhysicsWorld> makeBulletPhysics(Scene& scene);

}  // namespace wb
