/*
 * Runs a CursorLockHide in a one-object scene and checks that it hides the cursor once but locks
 * it again on each frame while its object is active.
 */
#include "effects/CursorLockHide.h"

#include <gtest/gtest.h>

#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

TEST(CursorLockHideTest, HidesOnceAndRelocksEveryFrameUntilDeactivated) {
  Engine engine(EngineFixture::config());
  SceneObject* holder = nullptr;
  engine.scenes().add("S", [&](Scene& s) {
    holder = &s.create("Cursor");
    holder->add<CursorLockHide>();
  });
  engine.startScene("S");
  engine.frame(1.0 / 60);
  EXPECT_FALSE(engine.input().cursorVisible());
  EXPECT_TRUE(engine.input().cursorLocked());

  engine.input().setCursorLocked(false);  // another part unlocks it
  engine.input().setCursorVisible(true);
  engine.frame(1.0 / 60);
  EXPECT_TRUE(engine.input().cursorLocked()) << "re-locked on the next frame";
  EXPECT_TRUE(engine.input().cursorVisible()) << "hidden only on the first frame";

  // Deactivation alone does not release the lock here, so the test clears it and then checks that
  // a frame leaves it cleared.
  holder->setActive(false);
  engine.input().setCursorLocked(false);
  engine.frame(1.0 / 60);
  EXPECT_FALSE(engine.input().cursorLocked()) << "an inactive object no longer locks";
}

}  // namespace
}  // namespace wb
