/*
 * Runs the real window loop and checks its screen size, its frame cap and that it stops when
 * asked. A behaviour placed in the scene records what it sees in each update and requests the quit
 * that makes runWindow return. The last test uses the window's app services alone, without a loop.
 */
#include "platform/window/WindowApp.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "tests/window/RenderFixture.h"

namespace wb {
namespace {

// Quits the app on its fifth frame, noting the screen size the loop set and the shortest
// frame after the first.
class QuitAfterFrames : public Behaviour {
 public:
  int frames = 0;
  Vec2 screen;
  double shortestFrame = 1;
  const char* className() const override { return "QuitAfterFrames"; }
  void Update() override {
    screen = engine().screenSize();
    // The count is still 0 in the first update, so that frame's time is left out.
    if (frames > 0) shortestFrame = std::min(shortestFrame, time().deltaTime);
    if (++frames == 5) engine().app().quit();
  }
};

using WindowLoop = RenderFixture;  // skips where no GL context can be made

TEST_F(WindowLoop, RunsFramesAtTheDrawableSizeUntilTheGameQuits) {
  QuitAfterFrames* quitter = nullptr;
  start([&](Scene& s) { quitter = &s.create("Quitter").add<QuitAfterFrames>(); });
  WindowOptions options;
  options.width = 640, options.height = 360;
  EXPECT_EQ(runWindow(engine, options), 0);
  EXPECT_EQ(quitter->frames, 5);
  EXPECT_EQ(quitter->screen, (Vec2{640, 360}));
}

TEST_F(WindowLoop, NoFrameIsShorterThanThePlayersFrameCapAllows) {
  QuitAfterFrames* quitter = nullptr;
  start([&](Scene& s) { quitter = &s.create("Quitter").add<QuitAfterFrames>(); });
  AppServices::Graphics capped = engine.app().graphics();
  // Only the cap changes in this copy; the player's other graphics settings go back as they were.
  capped.frameCap = 30;
  engine.app().setGraphics(capped);
  WindowOptions options;
  options.width = 320, options.height = 180;
  EXPECT_EQ(runWindow(engine, options), 0);
  // A cap of 30 means at least 33.3 ms for each measured frame.
  EXPECT_GE(quitter->shortestFrame, 1.0 / 30);
}

TEST(WindowServices, RecordRequestsLikeTheBaseServices) {
  auto app = createWindowAppServices();
  app->setScreenSleep(AppServices::ScreenSleep::Never);
  app->quit();
  EXPECT_EQ(app->screenSleep(), AppServices::ScreenSleep::Never);
  EXPECT_TRUE(app->quitRequested());
}

}  // namespace
}  // namespace wb
