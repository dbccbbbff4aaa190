/*
 * Checks when a requested scene replaces the running one, for immediate, asynchronous and direct
 * starts. The fixture runs a scene "Test" whose Loader can ask for "Next" from inside its Update
 * and record the progress frame by frame. Since the Loader goes away with its scene, tests copy
 * what they need from it before the switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

// Starts an asynchronous load from its Update when asked and, as a loading screen does,
// writes progress x 100 to `bar` in the frame the load starts and once a frame after.
class Loader : public Behaviour {
 public:
  const char* className() const override { return "Loader"; }
  // The flag is cleared first, so one request starts one load. The handle must be stored before
  // the routine starts, because the routine's first segment runs at once and reads it.
  void Update() override {
    if (!go) return;
    go = false;
    load = engine().loadSceneAsync("Next");
    load->allowSceneActivation = allow;
    startRoutine(showProgress());
  }
  // Has no end of its own; it stops when the scene that holds this object is replaced.
  Routine showProgress() {
    for (;;) {
      bar.push_back(load->progress * 100);
      // Zero means not yet set. The fixture has already run a frame, so a real frame number isn't
      // zero.
      frameOfFirstBar = frameOfFirstBar ? frameOfFirstBar : engine().time().frameCount;
      co_await NextFrame{};
    }
  }
  bool go = false;
  bool allow = true;
  std::shared_ptr<AsyncLoad> load;
  std::vector<float> bar;
  std::int64_t frameOfFirstBar = 0;
};

struct SceneLoads : EngineFixture {
  Loader* loader = nullptr;
  std::int64_t loadFrame = 0;
  void SetUp() override {
    engine.scenes().add("Next", [](Scene& s) { s.create("arrived"); });
    start([&](Scene& s) { loader = &s.create("loader").add<Loader>(); });
    frames(1);
  }
  // The Loader acts in its Update, so one frame must run before the load exists; loadFrame is that
  // frame.
  void startLoad(bool allow) {
    loader->go = true;
    loader->allow = allow;
    frames(1);
    loadFrame = engine.time().frameCount;
  }
};

TEST_F(SceneLoads, ProgressIsWrittenInTheFrameTheLoadStartsAndRisesUntilDone) {
  startLoad(true);
  EXPECT_EQ(loader->frameOfFirstBar, loadFrame);
  std::shared_ptr<AsyncLoad> load = loader->load;  // outlives the scene that asked for it
  std::vector<float> bar;
  // The limit of 20 frames keeps a load that doesn't finish from hanging the test.
  while (engine.scene().name() == "Test" && engine.time().frameCount < loadFrame + 20) {
    // Copied before each frame, since that frame may destroy the loader along with its list.
    bar = loader->bar;
    frames(1);
  }
  EXPECT_EQ(engine.scene().name(), "Next");
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1);
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
  EXPECT_GE(bar.size(), 3u);
  EXPECT_NE(engine.scene().findPath("arrived"), nullptr);
}

// Without permission the load stops at 0.9, written to the bar as 90, even after 60 frames. Once
// allowed, the handle reports done after one frame, and the new scene is checked after a second.
TEST_F(SceneLoads, WithoutAllowActivationProgressHoldsAtNinetyPercentUntilAllowed) {
  startLoad(false);
  frames(60);
  EXPECT_EQ(engine.scene().name(), "Test");
  EXPECT_FALSE(loader->load->isDone);
  EXPECT_FLOAT_EQ(loader->load->progress, 0.9f);
  EXPECT_FLOAT_EQ(loader->bar.back(), 90);
  std::shared_ptr<AsyncLoad> load = loader->load;
  load->allowSceneActivation = true;
  frames(1);
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1);
  frames(1);
  EXPECT_EQ(engine.scene().name(), "Next");
}

// The immediate call answers false, while the asynchronous one still returns a handle that can be
// read but doesn't become done.
TEST_F(SceneLoads, LoadOfAnUnknownSceneIsLoggedAndLeavesTheSceneAlone) {
  EXPECT_FALSE(engine.loadScene("Nowhere"));
  std::shared_ptr<AsyncLoad> load = engine.loadSceneAsync("Nowhere");
  frames(30);
  EXPECT_EQ(engine.scene().name(), "Test");
  EXPECT_FALSE(load->isDone);
  EXPECT_TRUE(engine.log().containsSinceMark("No scene named \"Nowhere\""));
}

// Replacing the scene under a running frame would free the behaviour that asked.
TEST_F(SceneLoads, StartSceneAskedInsideAFrameWaitsForTheFrameToEnd) {
  class Starter : public Behaviour {
   public:
    const char* className() const override { return "Starter"; }
    void Update() override { engine().startScene("Next"); }
  };
  // Its Update runs in the next frame, which must end still in "Test" with "Next" pending; the
  // frame after that makes the switch.
  engine.scene().create("starter").add<Starter>();
  frames(1);
  EXPECT_EQ(engine.scene().name(), "Test");
  EXPECT_EQ(engine.pendingSceneName(), "Next");
  frames(1);
  EXPECT_EQ(engine.scene().name(), "Next");
}

// Both requests come between two frames, so the later one replaces the earlier before either takes
// effect.
TEST_F(SceneLoads, LastImmediateLoadOfAFrameWins) {
  engine.scenes().add("Other", [](Scene& s) { s.create("other"); });
  engine.loadScene("Other");
  engine.loadScene("Next");
  frames(1);
  EXPECT_EQ(engine.scene().name(), "Next");
}

}  // namespace
}  // namespace wb
