#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"

namespace wb {
namespace {

// Records every lifecycle call, so the order the engine promises can be checked.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::vector<std::string>& out, std::string tag = "")
      : out_(out), tag_(std::move(tag)) {}
  const char* className() const override { return "Recorder"; }
  void Awake() override { out_.push_back(tag_ + "Awake"); }
  void OnEnable() override { out_.push_back(tag_ + "OnEnable"); }
  void Start() override { out_.push_back(tag_ + "Start"); }
  void Update() override { out_.push_back(tag_ + "Update"); }
  void OnDisable() override { out_.push_back(tag_ + "OnDisable"); }
  void OnDestroy() override { out_.push_back(tag_ + "OnDestroy"); }

 private:
  std::vector<std::string>& out_;
  std::string tag_;
};

class Waiter : public Behaviour {
 public:
  const char* className() const override { return "Waiter"; }
  int steps = 0;
  Routine gameWait() {
    ++steps;
    co_await WaitSeconds{0.5};
    ++steps;
  }
  Routine realWait() {
    ++steps;
    co_await WaitRealSeconds{0.5};
    ++steps;
  }
};

struct EngineFixture : ::testing::Test {
  std::vector<std::string> calls;  // outlives the engine, whose teardown still records
  Engine engine{[] {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    return c;
  }()};
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
};

TEST_F(EngineFixture, SceneLoadAwakesThenStartsBeforeFirstUpdate) {
  engine.scenes().add("A", [&](Scene& s) { s.create("obj").add<Recorder>(calls); });
  engine.startScene("A");
  EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable"}));
  frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update"}));
}

TEST_F(EngineFixture, DeactivationDisablesAndEndsRoutines) {
  Waiter* w = nullptr;
  engine.scenes().add("A", [&](Scene& s) { w = &s.create("obj").add<Waiter>(); });
  engine.startScene("A");
  w->startRoutine(w->gameWait());
  EXPECT_EQ(w->steps, 1);  // ran to its first wait at once
  w->object().setActive(false);
  frames(60);
  EXPECT_EQ(w->steps, 1);
  w->object().setActive(true);
  frames(60);
  EXPECT_EQ(w->steps, 1);
}

TEST_F(EngineFixture, GameWaitFreezesAtScaleZeroWhileRealWaitGoesOn) {
  Waiter* game = nullptr;
  Waiter* real = nullptr;
  engine.scenes().add("A", [&](Scene& s) {
    game = &s.create("g").add<Waiter>();
    real = &s.create("r").add<Waiter>();
  });
  engine.startScene("A");
  game->startRoutine(game->gameWait());
  real->startRoutine(real->realWait());
  engine.setTimeScale(0);
  frames(31);
  EXPECT_EQ(game->steps, 1);
  EXPECT_EQ(real->steps, 2);
  engine.setTimeScale(1);
  frames(30);
  EXPECT_EQ(game->steps, 2);
}

TEST_F(EngineFixture, ActivationDuringUpdateStartsInTheNextFrame) {
  SceneObject* late = nullptr;
  engine.scenes().add("A", [&](Scene& s) {
    late = &s.create("late");
    late->add<Recorder>(calls);
    late->setActive(false);
  });
  engine.startScene("A");
  EXPECT_TRUE(calls.empty());
  late->setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable"}));
  frames(1);
  EXPECT_EQ(calls.back(), "Update");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Start"), 1);
}

TEST_F(EngineFixture, ImmediateLoadReplacesSceneAtFrameBoundary) {
  engine.scenes().add("A", [&](Scene& s) { s.create("a").add<Recorder>(calls, "a."); });
  engine.scenes().add("B", [&](Scene& s) { s.create("b").add<Recorder>(calls, "b."); });
  engine.startScene("A");
  frames(1);
  engine.loadScene("B");
  EXPECT_EQ(engine.scene().name(), "A");
  frames(1);
  EXPECT_EQ(engine.scene().name(), "B");
  auto it = std::find(calls.begin(), calls.end(), "a.OnDestroy");
  ASSERT_NE(it, calls.end());
  EXPECT_EQ(*(it + 1), "b.Awake");
}

}  // namespace
}  // namespace wb
