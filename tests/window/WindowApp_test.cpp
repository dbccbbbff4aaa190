#include "platform/window/WindowApp.h"

#include <gtest/gtest.h>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "tests/window/RenderFixture.h"

namespace wb {
namespace {

// Quits the app on its fifth frame, noting the screen size the loop set.
class QuitAfterFrames : public Behaviour {
 public:
  int frames = 0;
  Vec2 screen;
  const char* className() const override { return "QuitAfterFrames"; }
  void Update() override {
    screen = engine().screenSize();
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

TEST(WindowServices, RecordRequestsLikeTheBaseServices) {
  auto app = createWindowAppServices();
  app->setScreenSleep(AppServices::ScreenSleep::Never);
  app->quit();
  EXPECT_EQ(app->screenSleep(), AppServices::ScreenSleep::Never);
  EXPECT_TRUE(app->quitRequested());
}

}  // namespace
}  // namespace wb
