/*
 * Sends Escape key events into a running engine and checks the level manager's pause state
 * afterwards. The tests cover which level states let a press pause, that a held key counts as one
 * press, and that a second press resumes unless the level has ended. Each check comes after at
 * least one frame has run since the key event.
 */
#include "level/BackKeyPause.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/level/GameplayFixture.h"

namespace wb {
namespace {

using BackKeyPauseTest = GameplayFixture;

// The level states the back key meets, and whether a press pauses in each.
TEST_F(BackKeyPauseTest, APressPausesOnlyARunningLevelThatIsNotLeaving) {
  struct Case {
    const char* state;
    std::function<void(LevelManagerScript&)> enter;
    bool pauses;
  };
  const Case cases[] = {
      {"help dialog, countdown not started", [](LevelManagerScript&) {}, false},
      {"countdown running", [](LevelManagerScript& m) { m.HelpOKButton(); }, true},
      {"already paused",
       [](LevelManagerScript& m) {
         m.HelpOKButton();
         m.PauseButton();
         // Hidden by hand while the level stays paused: the panel would come back only if the
         // press ran the pause path again, and a resume leaves it hidden.
         m.pausePanel->setActive(false);
       },
       false},
      {"time over", [](LevelManagerScript& m) { m.HelpOKButton(), m.levelcomplete = true; }, false},
      {"failed", [](LevelManagerScript& m) { m.HelpOKButton(), m.isStop = true; }, false},
      {"loading the menu",
       [](LevelManagerScript& m) {
         m.HelpOKButton();
         m.Menu();
       },
       false},
  };
  // The pause panel is the witness: a paused level already holds the time scale at 0.
  for (const Case& c : cases) {
    // Each case gets a new engine, which also drops the Escape key that the case before left down.
    startLevel(1);
    c.enter(manager());
    frames(1);
    engine->input().keyDown(Key::Escape);
    frames(1);
    EXPECT_EQ(manager().pausePanel->activeSelf(), c.pauses) << c.state;
  }
}

TEST_F(BackKeyPauseTest, HoldingTheKeyPausesOnceSoResumeSticks) {
  startLevel(1);
  manager().HelpOKButton();
  engine->input().keyDown(Key::Escape);
  frames(1);
  ASSERT_TRUE(manager().ispaused);
  manager().ResumeButton();
  // The key is still down through these ten frames, so reacting to the held state instead of the
  // press would pause again here.
  frames(10);
  EXPECT_FALSE(manager().ispaused);
  engine->input().keyUp(Key::Escape);
  engine->input().keyDown(Key::Escape);
  frames(1);
  EXPECT_TRUE(manager().ispaused) << "a fresh press pauses again";
}

TEST_F(BackKeyPauseTest, APressWhilePausedResumesButNotOnceTheLevelHasEnded) {
  startLevel(1);
  manager().HelpOKButton();
  auto press = [this] {
    engine->input().keyDown(Key::Escape);
    frames(1);
    engine->input().keyUp(Key::Escape);
    frames(1);
  };
  press();
  ASSERT_TRUE(manager().ispaused);
  press();
  EXPECT_FALSE(manager().ispaused);
  EXPECT_FALSE(manager().pausePanel->activeSelf());
  press();
  ASSERT_TRUE(manager().ispaused);
  // Set while paused, so the level is both paused and ended when the next press arrives.
  manager().isStop = true;
  press();
  EXPECT_TRUE(manager().ispaused) << "an ended level stays as it is";
}

}  // namespace
}  // namespace wb
