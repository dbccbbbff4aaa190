/*
 * Drives a car by feeding pedal and steering values to Bullet's raycast vehicle and copying the
 * resulting wheel poses back to the scene. Each frame, Update first matches the Bullet side to the
 * object's current body, then sets forces, brakes and steering, then places the wheel visuals.
 * Bullet consumes those values in its own steps, through an action registered with the physics
 * world. The order of `wheels` ties the two sides together: entry i is Bullet's wheel i.
 */
#include "platform/vehicle/RaycastVehicle.h"

#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <algorithm>
#include <cmath>

#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/vehicle/VehicleControls.h"

namespace wb {
namespace {

btVector3 bt(Vec3 v) {
  return {v.x, v.y, v.z};
}

// Wheel rays hit whatever blocks (ground, ramps, other bodies), never the car itself and never
// a trigger such as the finish line. Static colliders are plain collision objects, which
// Bullet's default raycaster would not accept as ground.
class GroundRaycaster : public btVehicleRaycaster {
 public:
  GroundRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& a, const btVector3& b, const btCollisionObject& ignored)
          : ClosestRayResultCallback(a, b), self(ignored) {}
      // Runs before the exact ray test, so an ignored object cannot hide the ground behind it, as
      // it would if it were dropped after being found closest.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == &self || !o->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
      }
      const btCollisionObject& self;
    } cb(from, to, chassis_);
    world_.rayTest(from, to, cb);
    // Bullet's vehicle reads null as a wheel in the air and any other pointer as contact.
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

 private:
  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
};

}  // namespace

// The Bullet side of one vehicle, made for one chassis body. The action steps the vehicle only
// while the object's body is still that chassis, so a body rebuilt between two frames is never
// touched through a stale pointer. A placement made by code (a start point, a reset) reaches
// the chassis through the physics world, which moves a dynamic body to its object's new pose.
struct RaycastVehicle::Parts : btActionInterface {
  Parts(btDiscreteDynamicsWorld& w, RigidBody& rb, btRigidBody& c)
      : world(w), body(rb), chassis(c), raycaster(w, c) {}

  void updateAction(btCollisionWorld*, btScalar step) override {
    // Compares addresses only and never reads through `chassis`, which may already be gone.
    // `vehicle` is set by the time the action is added to the world, so it needs no check.
    if (body.handle == &chassis) vehicle->updateVehicle(step);
  }
  void debugDraw(btIDebugDraw*) override {}

  btDiscreteDynamicsWorld& world;
  RigidBody& body;
  btRigidBody& chassis;
  GroundRaycaster raycaster;
  // Declared after the raycaster, so it is destroyed before the raycaster it points to.
  std::unique_ptr<btRaycastVehicle> vehicle;
};

// Constructor and destructor are defined here because deleting through the unique_ptr needs the
// complete Parts type, which the header only declares.
RaycastVehicle::RaycastVehicle() = default;
RaycastVehicle::~RaycastVehicle() {
  destroyParts();
}

void RaycastVehicle::reflect(Reflection& r) {
  r.field("engineForce", tuning.engineForce);
  r.field("brakeForce", tuning.brakeForce);
  r.field("topSpeed", tuning.topSpeed);
  r.field("maxSteer", tuning.maxSteer);
  WB_REF(r, controls);
}

void RaycastVehicle::OnEnable() {
  steer_ = 0;
  rebuildIfBodyChanged();
}

void RaycastVehicle::OnDisable() {
  destroyParts();
}

void RaycastVehicle::destroyParts() {
  if (!parts_) return;
  // The world keeps a bare pointer to the action and would step freed memory if Parts went first.
  parts_->world.removeAction(parts_.get());
  parts_.reset();
}

// False also in the gap between a body being rebuilt and the next Update, when the old parts still
// exist but belong to another chassis.
bool RaycastVehicle::simulated() const {
  return parts_ && parts_->body.handle == &parts_->chassis;
}

// Does nothing while the chassis is unchanged; otherwise drops the old vehicle and builds one for
// the new body. When it leaves early there are no parts, so the next Update tries again.
void RaycastVehicle::rebuildIfBodyChanged() {
  RigidBody* rb = object().get<RigidBody>();
  auto* chassis = rb ? static_cast<btRigidBody*>(rb->handle) : nullptr;
  if (parts_ && chassis == &parts_->chassis) return;
  destroyParts();
  // Forces do not move a static or kinematic body, so the vehicle waits until the body is dynamic.
  if (!chassis || chassis->isStaticOrKinematicObject()) return;
  auto* bullet = dynamic_cast<BulletPhysicsWorld*>(scene().physics());
  if (!bullet) {
    if (!warnedNoWorld_)
      log().line("RaycastVehicle: \"" + object().name() + "\" needs a Bullet physics world");
    // Update comes back here every frame, so the message is logged once per component.
    warnedNoWorld_ = true;
    return;
  }
  btDiscreteDynamicsWorld& world = *bullet->world();
  parts_ = std::make_unique<Parts>(world, *rb, *chassis);
  btRaycastVehicle::btVehicleTuning t;
  t.m_suspensionStiffness = tuning.suspensionStiffness;
  t.m_suspensionCompression = tuning.suspensionCompression;
  t.m_suspensionDamping = tuning.suspensionDamping;
  t.m_maxSuspensionTravelCm = tuning.maxSuspensionTravelCm;
  t.m_frictionSlip = tuning.frictionSlip;
  t.m_maxSuspensionForce = tuning.maxSuspensionForce;
  parts_->vehicle = std::make_unique<btRaycastVehicle>(t, chassis, &parts_->raycaster);
  btRaycastVehicle& v = *parts_->vehicle;
  // Indices of the right, up and forward axes: X, Y and Z.
  v.setCoordinateSystem(0, 1, 2);
  for (const VehicleWheel& w : wheels) {
    // The suspension ray points down. Bullet takes a wheel's forward as up cross axle, and (0, 1,
    // 0) x (-1, 0, 0) = (0, 0, 1), so an axle along -X makes the wheel face the car's +Z.
    btWheelInfo& info = v.addWheel(bt(w.connection), {0, -1, 0}, {-1, 0, 0}, tuning.suspensionRest,
                                   tuning.wheelRadius, t, w.steered);
    // Set on the wheel itself, as Bullet's tuning struct has no field for it.
    info.m_rollInfluence = tuning.rollInfluence;
  }
  // A resting chassis would ignore the wheels' forces.
  chassis->setActivationState(DISABLE_DEACTIVATION);
  // Last, since from here on a physics step may call the vehicle.
  world.addAction(parts_.get());
}

float RaycastVehicle::forwardSpeed() const {
  if (!simulated()) return 0;
  const btRaycastVehicle& v = *parts_->vehicle;
  // Only the part of the velocity along the nose counts, so a car sliding sideways reads near 0.
  return parts_->chassis.getLinearVelocity().dot(v.getForwardVector());
}

std::optional<FieldValue> RaycastVehicle::property(std::string_view name) const {
  const Vec3 p = object().position();
  if (name == "position.x") return static_cast<double>(p.x);
  if (name == "position.y") return static_cast<double>(p.y);
  if (name == "position.z") return static_cast<double>(p.z);
  if (name == "yaw") {
    // With x as the first argument the angle is measured from +Z; facing -X gives -90, not 270.
    const Vec3 f = object().forward();
    return static_cast<double>(std::atan2(f.x, f.z) * kRadToDeg);
  }
  if (name == "speed") return static_cast<double>(forwardSpeed());
  if (name == "wheelsOnGround") return static_cast<std::int64_t>(wheelsOnGround());
  return std::nullopt;
}

int RaycastVehicle::wheelsOnGround() const {
  if (!simulated()) return 0;
  int n = 0;
  for (int i = 0; i < parts_->vehicle->getNumWheels(); ++i)
    if (parts_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
  return n;
}

// The check after the rebuild matters: both calls below use `parts_` without testing it.
void RaycastVehicle::Update() {
  rebuildIfBodyChanged();
  if (!simulated()) return;
  applyControls();
  placeWheelVisuals();
}

void RaycastVehicle::applyControls() {
  btRaycastVehicle& v = *parts_->vehicle;
  const float throttle = controls ? controls->throttle() : 0;
  const float wantSteer = controls ? controls->steer() : 0;
  const bool handBrake = controls && controls->brake();
  const float speed = forwardSpeed();

  // Steering eases toward the wanted angle and narrows as the car speeds up.
  const float speedShare = std::clamp(std::fabs(speed) / std::max(1.0f, tuning.topSpeed), 0.f, 1.f);
  // With the default tuning at 16 of 32 m/s the share is 0.5, so the lock is 34 + (10 - 34) * 0.5
  // = 22 degrees.
  const float lock = tuning.maxSteer + (tuning.steerAtTopSpeed - tuning.maxSteer) * speedShare;
  const float target = wantSteer * lock;
  // By default 3.5 * 34 = 119 degrees a second, about 2 degrees in a 1/60 s frame. The same limit
  // holds when the wheels return to centre.
  const float stepDeg = tuning.steerRate * tuning.maxSteer * static_cast<float>(time().deltaTime);
  steer_ += std::clamp(target - steer_, -stepDeg, stepDeg);

  float force = 0, brake = 0;
  constexpr float kStopped = 1.0f;  // m/s below which the other pedal drives instead of brakes
  if (throttle > 0) {
    if (speed < -kStopped)
      brake = tuning.brakeForce * throttle;
    else if (speed < tuning.topSpeed)
      force = tuning.engineForce * throttle;
  } else if (throttle < 0) {
    // At 10 m/s with throttle -0.5 the default brake is 45 * 0.5 = 22.5; once speed is down to 1
    // m/s the force becomes 900 * -0.5 = -450. Reverse stops pushing at 40% of top speed, 12.8
    // m/s, and past it the car gets neither force nor brake.
    if (speed > kStopped)
      brake = tuning.brakeForce * -throttle;
    else if (speed > -tuning.topSpeed * 0.4f)
      force = tuning.reverseForce * throttle;
  } else {
    brake = tuning.rollingBrake;
  }
  // The larger brake wins, so the hand brake never weakens a harder pedal.
  if (handBrake) force = 0, brake = std::max(brake, tuning.handBrakeForce);

  // Bullet keeps these values until they are set again, so every wheel gets them each frame, zeros
  // included. The brake goes to all wheels, driven or not.
  for (int i = 0; i < v.getNumWheels() && i < static_cast<int>(wheels.size()); ++i) {
    const VehicleWheel& w = wheels[static_cast<std::size_t>(i)];
    v.applyEngineForce(w.driven ? force : 0, i);
    v.setBrake(brake, i);
    v.setSteeringValue(w.steered ? steer_ * kDegToRad : 0, i);
  }
}

void RaycastVehicle::placeWheelVisuals() {
  btRaycastVehicle& v = *parts_->vehicle;
  for (int i = 0; i < v.getNumWheels() && i < static_cast<int>(wheels.size()); ++i) {
    SceneObject* visual = wheels[static_cast<std::size_t>(i)].visual;
    // A wheel without a visual still drives.
    if (!visual) continue;
    // Recomputing the pose clears Bullet's contact flag; the last step's contact stands.
    btWheelInfo& info = v.getWheelInfo(i);
    const bool inContact = info.m_raycastInfo.m_isInContact;
    // False takes the chassis pose of the last physics step instead of the motion state's
    // interpolated one.
    v.updateWheelTransform(i, false);
    info.m_raycastInfo.m_isInContact = inContact;
    const btTransform& t = v.getWheelTransformWS(i);
    const btVector3& p = t.getOrigin();
    btQuaternion q = t.getRotation();
    visual->setPosition({p.x(), p.y(), p.z()});
    visual->setRotation(Quat{q.x(), q.y(), q.z(), q.w()}.normalized());
  }
}

}  // namespace wb
