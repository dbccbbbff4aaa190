/*
 * Aims the player at boxes, sends a use press and release through the E key or the on-screen
 * control, and reads the outcome from the recorded reports. A use needs both edges on the same
 * object tagged "Usable" and within reach, so the tests aim before each edge. Setup drops the
 * reports of the first frame, which leaves only those a test causes.
 */
#include "platform/kit/PlayerUse.h"

#include <gtest/gtest.h>

#include "platform/kit/FpsPlayerRig.h"
#include "platform/kit/PlayerControls.h"
#include "platform/kit/PlayerMotor.h"
#include "tests/kit/KitFixture.h"

namespace wb {
namespace {

struct UseFixture : KitFixture {
  FpsPlayerRig rig;
  SceneObject* pack = nullptr;
  SceneObject* crate = nullptr;

  void SetUp() override {
    KitFixture::SetUp();
    floor();
    rig = buildFpsPlayer(*scene, {{0, 1, 0}, {}});
    pack = &box("HealthPack", {0, 1.7f, 2}, {0.5f, 0.5f, 0.5f});
    pack->setTag("Usable");
    crate = &box("Crate", {2, 1.7f, 2}, {0.5f, 0.5f, 0.5f});
    frames(1);
    reports.take();
  }
  void look(Vec3 at) { rig.motor->lookAt(at); }
  // Steps a frame after the edge, so press and release are handled in separate frames.
  void key(bool down) {
    if (down)
      engine.input().keyDown(Key::E);
    else
      engine.input().keyUp(Key::E);
    frames(1);
  }
};

TEST_F(UseFixture, PressAndReleaseOnAUsableObjectReportsIt) {
  look(pack->position());
  key(true);
  key(false);
  EXPECT_EQ(reports.take(), std::vector<std::string>{"use HealthPack"});
}

TEST_F(UseFixture, TapBetweenTwoFramesCounts) {
  look(pack->position());
  // The key is already up when the frame runs, so looking only at whether it is held would miss
  // the tap.
  engine.input().keyDown(Key::E);
  engine.input().keyUp(Key::E);
  frames(1);
  EXPECT_EQ(reports.take(), std::vector<std::string>{"use HealthPack"});
}

TEST_F(UseFixture, NothingIsUsedWhenPressAndReleaseLandOnDifferentThings) {
  look(pack->position());
  key(true);
  look(crate->position());
  key(false);
  // A full press on the crate reports nothing either, since it has no tag.
  look(crate->position());
  key(true);
  key(false);
  EXPECT_TRUE(reports.take().empty());
}

TEST_F(UseFixture, TouchUseButtonWorksLikeTheKeyAndReachIsLimited) {
  look(pack->position());
  rig.controls->setUseHeld(true);
  frames(1);
  rig.controls->setUseHeld(false);
  frames(1);
  EXPECT_EQ(reports.take(), std::vector<std::string>{"use HealthPack"});
  pack->localPosition = {0, 1.7f, 6};  // beyond reach
  frames(1);
  look(pack->position());
  key(true);
  key(false);
  EXPECT_TRUE(reports.take().empty());
}

}  // namespace
}  // namespace wb
