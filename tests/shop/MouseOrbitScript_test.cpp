/*
 * Runs an orbit camera through whole engine frames and checks where its angles and position end
 * up. build registers a scene with the camera, its target and a drag relay, then starts it. The
 * script takes its starting angles on the first frame, so the tests run one before they drag.
 * Mouse motion is queued on the engine and turns the view only after a drag has begun. Results are
 * read back by field name or from the camera object.
 */
#include "shop/MouseOrbitScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"
#include "platform/scenario/FieldPath.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/PointerEventRelay.h"

namespace wb {
namespace {

// A showroom: the orbit camera starting at `cameraRotation`, its target at (0, 1, 0), and the
// scene's pointer-event relay with a handler of its own already in place.
struct OrbitFixture : ::testing::Test {
  // The arguments are captured by value because the engine keeps the scene builder beyond this
  // call. Without the relay or the target, the matching pointer stays null.
  void build(Quat cameraRotation, bool withRelay = true, bool withTarget = true) {
    engine.scenes().add("Showroom", [=, this](Scene& s) {
      SceneObject& target = s.create("Target");
      target.localPosition = {0, 1, 0};
      SceneObject& cam = s.create("Camera");
      cam.localRotation = cameraRotation;
      cam.localPosition = {0, 1, -10};
      body = &cam.add<RigidBody>();
      orbit = &cam.add<MouseOrbitScript>();
      if (withTarget) orbit->target = &target;
      if (withRelay) {
        relay = &s.create("DragArea").add<PointerEventRelay>();
        relay->onDrag = [this](const PointerEvent&) { ++earlierDrags; };
      }
    });
    engine.startScene("Showroom");
  }
  static EngineConfig config() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    return c;
  }
  void frame(double dt = 1.0 / 60) { engine.frame(dt); }
  // A name that cannot be read fails the test with FieldPath's message and yields 0, so the
  // remaining checks still run. std::get throws if the field holds something other than a double.
  double field(const std::string& name) {
    std::string error;
    auto v = FieldPath::read(*orbit, name, error);
    EXPECT_TRUE(v) << error;
    return v ? std::get<double>(*v) : 0;
  }
  Vec3 orbitPoint() {
    return {float(field("position.x")), float(field("position.y")), float(field("position.z"))};
  }

  Engine engine{config()};
  MouseOrbitScript* orbit = nullptr;
  PointerEventRelay* relay = nullptr;
  RigidBody* body = nullptr;
  int earlierDrags = 0;
};

TEST_F(OrbitFixture, PitchReportedAs350IsClampedToTheUpperLimitOnTheFirstFrame) {
  build(Quat::euler(-10, 0));  // looking slightly up: an editor reports 350
  frame();
  // 350 meets the limits as it stands, without being folded to -10 first, so it lands on 80.
  EXPECT_FLOAT_EQ(static_cast<float>(field("y")), 80);
}

TEST_F(OrbitFixture, FirstFrameTakesYawAndPitchInEditorDegreesFreezesBodyAndRestoresSpeed) {
  build(Quat::euler(30, -90));
  // The clock is stopped here so that the last check proves the first frame sets the scale back to
  // 1.
  engine.setTimeScale(0);
  frame();
  // A yaw of -90 comes out as 270, the same direction.
  EXPECT_NEAR(field("x"), 270, 1e-3);
  EXPECT_NEAR(field("y"), 30, 1e-3);
  EXPECT_TRUE(body->freezeRotation);
  EXPECT_EQ(engine.timeScale(), 1);
}

TEST_F(OrbitFixture, PitchStaysWithinLimitsWhateverTheDrag) {
  build(Quat::euler(20, 0));
  frame();
  // One drag event is enough: the state holds over the following frames, so queued motion keeps
  // turning the view.
  orbit->OnPointerDrag({});
  for (float dy : {-500.0f, 900.0f, -2000.0f}) {
    engine.input().addMouseMotion(0, dy);
    frame();
    EXPECT_GE(field("y"), -20);
    EXPECT_LE(field("y"), 80);
  }
  EXPECT_FLOAT_EQ(static_cast<float>(field("y")),
                  80);  // the last drag was downwards, which raises the view
}

TEST_F(OrbitFixture, YawGrowsWithoutFoldingWhileDraggingOneWay) {
  build(Quat::euler(20, 0));
  frame();
  orbit->OnPointerDrag({});
  for (int i = 0; i < 10; ++i) {
    engine.input().addMouseMotion(100, 0);  // 100 x 250 x 0.02 = 500 degrees a frame
    frame();
  }
  EXPECT_NEAR(field("x"), 5000, 1e-2);
}

TEST_F(OrbitFixture, PointerMovementTurnsNothingWithoutADrag) {
  build(Quat::euler(20, 0));
  frame();
  engine.input().addMouseMotion(100, 100);
  frame();
  EXPECT_NEAR(field("x"), 0, 1e-3);
  EXPECT_NEAR(field("y"), 20, 1e-3);
}

TEST_F(OrbitFixture, EasesAQuarterOfTheWayAt60FpsAndConvergesBehindTheTarget) {
  build(Quat::euler(0, 0));
  frame();
  SceneObject& cam = orbit->object();
  // The orbit point is `distance` behind the target along the view: (0, 1, -10) already, so
  // move the camera off it and watch it come back.
  cam.setPosition({4, 1, -10});
  frame();
  EXPECT_NEAR(cam.position().x, 3, 1e-4);  // t = 15 / 60
  // If each frame covers a quarter of what is left, 3 x 0.75^200 remains, far inside the 1e-3
  // tolerance.
  for (int i = 0; i < 200; ++i) frame();
  Vec3 p = cam.position();
  EXPECT_NEAR(p.x, 0, 1e-3);
  EXPECT_NEAR(p.y, 1, 1e-3);
  EXPECT_NEAR(p.z, -10, 1e-3);
}

TEST_F(OrbitFixture, ALongFrameSnapsStraightToTheOrbitPoint) {
  build(Quat::euler(35, 60));
  // At 15 x 1/15 the easing factor reaches 1, so a single frame covers the whole distance.
  frame(1.0 / 15);
  Vec3 want = orbitPoint();
  Vec3 got = orbit->object().position();
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.z, want.z);
  Vec3 f = orbit->object().forward();
  Vec3 toTarget = (Vec3{0, 1, 0} - got).normalized();
  // Both vectors have unit length, so a dot product of 1 means the camera looks straight at the
  // target.
  EXPECT_NEAR(f.dot(toTarget), 1, 1e-4);
}

TEST_F(OrbitFixture, RelayDragEntersDraggingKeepsEarlierHandlerAndPointerUpLeavesIt) {
  build(Quat::euler(20, 0));
  frame();
  ASSERT_TRUE(relay->onDrag && relay->onPointerUp);
  relay->onDrag({});
  EXPECT_EQ(earlierDrags, 1);
  EXPECT_TRUE(orbit->isDrag);
  EXPECT_TRUE(engine.log().containsSinceMark("Drag"));
  relay->onPointerUp({});
  EXPECT_FALSE(orbit->isDrag);
}

TEST_F(OrbitFixture, MissingRelayAndTargetAreReportedNotFatal) {
  build(Quat::euler(20, 0), false, false);
  Vec3 before = {0, 1, -10};
  frame();
  frame();
  EXPECT_TRUE(engine.log().containsSinceMark("no pointer-event relay"));
  EXPECT_TRUE(engine.log().containsSinceMark("\"target\" is not set"));
  Vec3 p = orbit->object().position();
  // With no target to orbit, the camera keeps its starting z over both frames.
  EXPECT_FLOAT_EQ(p.z, before.z);
}

}  // namespace
}  // namespace wb
