/*
 * Drives a simulated car through real physics frames and checks how it stands, accelerates,
 * steers, brakes, reverses and survives changes to its body. The fixture builds the track in a
 * scene callback, keeps pointers to the parts made there, and lets the car settle before each test
 * body starts. Tests then feed keys or pedal states and advance time in steps of 1/60 s, so a key
 * that was pressed stays held across later runs until it is released. The expected values are
 * ranges rather than exact figures, since they come out of the simulation.
 */
#include "platform/vehicle/RaycastVehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/vehicle/VehicleControls.h"

namespace wb {
namespace {

// Flat ground and a 1200 kg car with four driven wheels, front ones steered, standing still
// on its springs at the origin and facing +Z.
struct CarFixture : ::testing::Test {
  CarFixture() : engine(config()) {
    // The callback fills controls, car and vehicle through this, so those pointers are set only
    // once the scene has been started.
    engine.scenes().add("Track", [this](Scene& s) { build(s); });
    engine.startScene("Track");
    run(1.0);  // settle on the springs
  }
  static EngineConfig config() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    c.physicsFactory = makeBulletPhysics;
    return c;
  }
  void build(Scene& s) {
    // Tiles, as in the game: a ray against one huge box is off by centimetres.
    for (int x = -2; x < 2; ++x)
      for (int z = -2; z < 4; ++z) {
        SceneObject& tile = s.create("Ground");
        // The centres are offset by half a tile, so the ground covers x from -100 to 100 and z
        // from -100 to 200 without gaps. A box 1 high centred at -0.5 puts its top at y = 0. Tests
        // that drive or place the car must stay inside that area.
        tile.localPosition = {static_cast<float>(x) * 50.0f + 25, -0.5f,
                              static_cast<float>(z) * 50.0f + 25};
        tile.add<Collider>().size = {50, 1, 50};
      }

    controls = &s.create("Controls").add<VehicleControls>();
    car = &s.create("Car");
    // The car starts a little above its resting height and drops onto its springs, which the
    // settling second in the constructor absorbs.
    car->localPosition = {0, 0.7f, 0};
    Collider& box = car->add<Collider>();
    box.size = {1.8f, 0.6f, 4.0f};
    box.center = {0, 0.2f, 0};
    RigidBody& rb = car->add<RigidBody>();
    rb.mass = 1200;
    rb.angularDamping = 0.4f;
    vehicle = &car->add<RaycastVehicle>();
    vehicle->controls = controls;
    // The order matters to the tests: index 0 is the front wheel at x = -0.8. The positions are in
    // the car's own space, and those with positive z are the front ones, hence steered.
    for (Vec3 at : {Vec3{-0.8f, 0.15f, 1.3f}, Vec3{0.8f, 0.15f, 1.3f}, Vec3{-0.8f, 0.15f, -1.3f},
                    Vec3{0.8f, 0.15f, -1.3f}}) {
      VehicleWheel w;
      w.connection = at;
      w.steered = at.z > 0;
      // The visual is a child of the car, so it moves along with the body and the vehicle has only
      // the wheel's own motion to add.
      w.visual = &s.create("Wheel", car);
      vehicle->wheels.push_back(w);
    }
  }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 1.5 s is 90 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.frame(1.0 / 60);
  }
  // Heading in degrees from +Z towards +X: forward (0, 0, 1) gives 0 and (1, 0, 0) gives 90. It
  // wraps at 180, so the turns in the tests have to stay short of that.
  float yaw() const {
    Vec3 f = car->forward();
    return std::atan2(f.x, f.z) * kRadToDeg;
  }

  Engine engine;
  VehicleControls* controls = nullptr;
  SceneObject* car = nullptr;
  RaycastVehicle* vehicle = nullptr;
};

TEST_F(CarFixture, StandsOnAllFourWheelsWithoutCreeping) {
  ASSERT_TRUE(vehicle->simulated());
  EXPECT_EQ(vehicle->wheelsOnGround(), 4);
  const Vec3 before = car->position();
  run(2);
  EXPECT_LT(Vec3::distance(car->position(), before), 0.05f);
  EXPECT_NEAR(car->up().y, 1, 0.01f);
}

TEST_F(CarFixture, FullThrottleForThreeSecondsDrivesForwardASensibleDistance) {
  const Vec3 start = car->position();
  engine.input().keyDown(Key::W);
  run(3);
  const Vec3 moved = car->position() - start;
  // About 4 m/s^2 from 4 x 1800 N on 1200 kg: some 15 to 20 m, less rolling losses.
  EXPECT_GT(moved.z, 10);
  EXPECT_LT(moved.z, 30);
  EXPECT_LT(std::fabs(moved.x), 0.5f);
  EXPECT_GT(vehicle->forwardSpeed(), 7);
  EXPECT_NEAR(car->up().y, 1, 0.05f);
}

TEST_F(CarFixture, SteeringTurnsTheCarTheWayItIsSteered) {
  // The throttle stays down for the whole test, because a standing car would not turn however far
  // its wheels are steered.
  engine.input().keyDown(Key::W);
  run(1.5);
  engine.input().keyDown(Key::D);
  run(2);
  EXPECT_GT(yaw(), 20);  // right is a positive yaw
  EXPECT_GT(car->position().x, 1);
  // D has to go up before A goes down, or the two would pull against each other.
  engine.input().keyUp(Key::D);
  engine.input().keyDown(Key::A);
  // Steering left lasts longer than steering right did, so the heading has to come back through 0
  // from more than 20 degrees.
  run(3);
  EXPECT_LT(yaw(), 0);
}

TEST_F(CarFixture, BrakesStopTheCarAndReverseOnlyOnceStopped) {
  engine.input().keyDown(Key::W);
  run(3);
  engine.input().keyUp(Key::W);
  engine.input().keyDown(Key::Space);
  const float z = car->position().z;
  run(3);
  EXPECT_NEAR(vehicle->forwardSpeed(), 0, 0.3f);
  EXPECT_LT(car->position().z - z, 15);  // a short stop from about 10 m/s
  // The brake is released before S is pressed, so the backward speed below comes from a car that
  // is already at rest and no longer held.
  engine.input().keyUp(Key::Space);
  engine.input().keyDown(Key::S);
  run(2);
  EXPECT_LT(vehicle->forwardSpeed(), -1);
}

TEST_F(CarFixture, OnScreenPedalsDriveLikeKeys) {
  controls->setHeld(VehicleControls::Pedal::Throttle, true);
  run(2);
  EXPECT_GT(vehicle->forwardSpeed(), 4);
  controls->setHeld(VehicleControls::Pedal::Throttle, false);
  controls->setHeld(VehicleControls::Pedal::Brake, true);
  run(3);
  EXPECT_NEAR(vehicle->forwardSpeed(), 0, 0.3f);
}

TEST_F(CarFixture, WheelVisualsFollowTheWheels) {
  engine.input().keyDown(Key::W);
  run(1);
  const SceneObject* front = vehicle->wheels[0].visual;
  // Undoing the car's rotation on the world offset gives the wheel's place in the car's space,
  // which can be compared with the connection point wherever the car has driven.
  Vec3 local = car->rotation().inverse() * (front->position() - car->position());
  EXPECT_NEAR(local.x, -0.8f, 0.05f);
  EXPECT_NEAR(local.z, 1.3f, 0.05f);
  EXPECT_LT(local.y, 0.15f);  // hanging under its suspension top
}

TEST_F(CarFixture, KinematicBodyStopsTheVehicleAndDynamicAgainRestoresIt) {
  RigidBody* rb = car->get<RigidBody>();
  rb->isKinematic = true;
  // The flag alone is not what is tested: each change of isKinematic is followed by switching the
  // body off and on before the next frame. Keep the three lines together in both places.
  rb->setEnabled(false);
  rb->setEnabled(true);
  engine.input().keyDown(Key::W);
  const Vec3 at = car->position();
  run(1);
  EXPECT_FALSE(vehicle->simulated());
  // W is held during this second, so the car staying within a tenth of a millimetre shows that the
  // drive has no effect.
  EXPECT_LT(Vec3::distance(car->position(), at), 1e-4f);
  rb->isKinematic = false;
  rb->setEnabled(false);
  rb->setEnabled(true);
  run(1.5);
  EXPECT_TRUE(vehicle->simulated());
  // W is still down from before, so the car must drive off without a new key press.
  EXPECT_GT(car->position().z - at.z, 1);
}

TEST_F(CarFixture, PlacingTheCarByCodeMovesItsBody) {
  // The target lies on the tiles and 3 units up. If only the scene object moved, the next physics
  // frames would bring the car back to the origin.
  car->setPosition({50, 3, 80});
  run(2);
  EXPECT_NEAR(car->position().x, 50, 0.1f);
  EXPECT_NEAR(car->position().z, 80, 0.1f);
  EXPECT_LT(car->position().y, 1);  // fell back onto its wheels
  EXPECT_EQ(vehicle->wheelsOnGround(), 4);
}

}  // namespace
}  // namespace wb
