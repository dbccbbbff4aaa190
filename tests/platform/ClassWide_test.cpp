#include "platform/runtime/ClassWide.h"

#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

struct ObjectSlots : EngineFixture {
  void SetUp() override {
    engine.scenes().add("Level", [](Scene& s) {
      s.create("canvas");
      s.create("other");
    });
    engine.scenes().add("Menu", [](Scene& s) { s.create("menu"); });
    engine.startScene("Level");
  }
  SceneObject* find(const char* name) { return engine.scene().find(name); }
  static int guards(const SceneObject& o) {
    int n = 0;
    for (const auto& c : o.components()) n += c ? 1 : 0;
    return n;
  }

  ObjectSlot slot;
};

TEST_F(ObjectSlots, HoldsTheObjectUntilItsSceneGoes) {
  slot.set(find("canvas"));
  EXPECT_EQ(slot.get(), find("canvas"));
  engine.loadScene("Menu");
  frames(1);
  EXPECT_FALSE(slot);
}

// Setting the slot again on every initialisation must not pile up guards, and a guard left on
// an object the slot no longer holds must not empty it when that object goes.
TEST_F(ObjectSlots, SettingAgainKeepsOneGuardAndAnOldObjectsEndLeavesTheNewOneHeld) {
  SceneObject* canvas = find("canvas");
  SceneObject* other = find("other");
  slot.set(canvas);
  slot.set(canvas);
  EXPECT_EQ(guards(*canvas), 1);
  slot.set(other);
  engine.scene().destroy(*canvas);
  frames(1);
  EXPECT_EQ(slot.get(), other);
}

TEST_F(ObjectSlots, TwoSlotsOnOneObjectBothEmptyWhenItGoes) {
  ObjectSlot second;
  slot.set(find("canvas"));
  second.set(find("canvas"));
  engine.loadScene("Menu");
  frames(1);
  EXPECT_FALSE(slot);
  EXPECT_FALSE(second);
}

TEST(ClassWideValue, ReadsAndWritesAsItsValue) {
  static ClassWide<int> index{3};
  const int before = index;
  index = before + 1;
  ++index.get();
  EXPECT_EQ(index, 5);
}

}  // namespace
}  // namespace wb
