/*
 * Checks a class-wide slot that points to the newest live instance of a behaviour and empties when
 * that instance is destroyed. Manager enters itself in Awake, so starting a scene fills the slot
 * and leaving the scene clears it. Calls made through an empty slot are logged and skipped.
 */
#include "platform/runtime/InstanceSlot.h"

#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

// A behaviour that publishes itself in its class-wide slot when it wakes, as the game's
// managers do.
class Manager : public Behaviour {
 public:
  // Shared by all the tests in the process, so an instance left here by one would be seen by the
  // next.
  static inline InstanceSlot<Manager> instance;
  const char* className() const override { return "Manager"; }
  void Awake() override { instance.set(this); }
  int kills = 0;
};

struct InstanceSlots : EngineFixture {
  void SetUp() override {
    engine.scenes().add("Level", [](Scene& s) { s.create("manager").add<Manager>(); });
    engine.scenes().add("Menu", [](Scene& s) { s.create("menu"); });
  }
  // Runs before the fixture's engine is destroyed, so each test has to see its manager gone by
  // itself.
  void TearDown() override { ASSERT_TRUE(Manager::instance.empty()) << "slot left dangling"; }
};

TEST_F(InstanceSlots, SlotHoldsTheLiveInstanceAndIsClearedWhenItsSceneGoes) {
  engine.startScene("Level");
  Manager* live = engine.scene().findFirst<Manager>();
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(Manager::instance.get(), live);
  EXPECT_TRUE(live->inInstanceSlot());
  engine.loadScene("Menu");
  // `loadScene` takes effect at a frame boundary, so the slot is still filled until a frame has
  // run.
  frames(1);
  EXPECT_EQ(Manager::instance.get(), nullptr);
}

TEST_F(InstanceSlots, CallThroughAnEmptySlotIsALoggedNoOp) {
  engine.startScene("Level");
  Manager::instance.call(engine.log(), "Kill", [](Manager& m) { ++m.kills; });
  EXPECT_EQ(Manager::instance->kills, 1);
  // `startScene` replaces the scene at once, so the slot is empty without a frame in between.
  engine.startScene("Menu");
  bool ran = false;
  Manager::instance.call(engine.log(), "Kill", [&](Manager&) { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_TRUE(engine.log().containsSinceMark("Kill: no live instance"));
}

TEST_F(InstanceSlots, NewestInstanceWinsAndDestroyingAnOlderOneKeepsIt) {
  engine.startScene("Level");
  Manager* first = Manager::instance.get();
  Manager& second = engine.scene().create("second").add<Manager>();
  EXPECT_EQ(Manager::instance.get(), &second);
  EXPECT_FALSE(first->inInstanceSlot());
  // The older manager may clear the slot only if it is still the one in it; clearing without that
  // check would lose the second, which is alive.
  engine.scene().destroy(first->object());
  frames(1);
  EXPECT_EQ(Manager::instance.get(), &second);
  engine.scene().destroy(second.object());
  frames(1);
  EXPECT_TRUE(Manager::instance.empty());
}

}  // namespace
}  // namespace wb
