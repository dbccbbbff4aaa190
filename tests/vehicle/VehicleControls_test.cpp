/*
 * Checks how pad axes, bound keys and the hand brake button are merged into one throttle, steer
 * and brake reading. Each row of the table sets the input state afresh and reads the controls
 * directly, with no frame in between. Throttle and steer are signed: negative means brake or
 * reverse, and left.
 */
#include "platform/vehicle/VehicleControls.h"

#include <gtest/gtest.h>

#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

struct VehicleControlsTest : EngineFixture {
  void SetUp() override {
    start([this](Scene& s) { controls = &s.create("Car").add<VehicleControls>(); });
  }
  VehicleControls* controls = nullptr;
};

TEST_F(VehicleControlsTest, TheControllerAndTheBoundKeysDrive) {
  // Key::Unknown marks a row that presses no key. An axis value of 0 marks one that tests the key
  // alone.
  struct Case {
    const char* what;
    PadAxis axis;
    float value;
    Key key;
    float throttle, steer;
    bool brake;
  };
  const Case cases[] = {
      {"right trigger half way", PadAxis::RightTrigger, 0.5f, Key::Unknown, 0.5f, 0, false},
      {"left trigger brakes, then reverses", PadAxis::LeftTrigger, 1, Key::Unknown, -1, 0, false},
      {"left stick steers", PadAxis::LeftX, -1, Key::Unknown, 0, -1, false},
      {"inside the dead zone", PadAxis::LeftX, 0.1f, Key::Unknown, 0, 0, false},
      {"trigger and key add up and clamp", PadAxis::RightTrigger, 1, Key::W, 1, 0, false},
      {"the rebound jump key brakes", PadAxis::LeftX, 0, Key::J, 0, 0, true},
      {"Space, jump's old key, no longer does", PadAxis::LeftX, 0, Key::Space, 0, 0, false},
  };
  for (const Case& c : cases) {
    Input& in = engine.input();
    // Rows share one engine, so held keys and axes must be dropped first: the left trigger of the
    // second row would otherwise still pull the throttle to -1 in the third.
    in.releaseAll();
    in.bindings().reset();
    // The binding comes after the reset, which would undo it. With Jump on J, the last two rows
    // show that the brake follows the action and not the Space key.
    in.bindings().bind(Action::Jump, Key::J);
    in.padAxis(c.axis, c.value);
    if (c.key != Key::Unknown) in.keyDown(c.key);
    EXPECT_FLOAT_EQ(controls->throttle(), c.throttle) << c.what;
    EXPECT_FLOAT_EQ(controls->steer(), c.steer) << c.what;
    EXPECT_EQ(controls->brake(), c.brake) << c.what;
  }
  // The last row left the brake off with Space held, so the brake seen here can come only from A.
  engine.input().padButton(PadButton::A, true);
  EXPECT_TRUE(controls->brake()) << "A is the hand brake";
}

}  // namespace
}  // namespace wb
