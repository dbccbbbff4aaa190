#include <gtest/gtest.h>

#include "platform/runtime/Scene.h"
#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

// a (tagged) holds a1 (tagged) and the inactive a2, whose child is tagged too; b is tagged
// and comes after a; c is named like a1.
struct SceneFindTest : EngineFixture {
  void SetUp() override {
    start([this](Scene& s) {
      SceneObject& a = s.create("a");
      a.setTag("Mark");
      s.create("a1", &a).setTag("Mark");
      SceneObject& a2 = s.create("a2", &a);
      s.create("hidden", &a2).setTag("Mark");
      a2.setActive(false);
      s.create("b").setTag("Mark");
      twin = &s.create("a1");
    });
  }
  SceneObject* twin = nullptr;
};

TEST_F(SceneFindTest, FindByNameTakesTheFirstActiveObjectDepthFirst) {
  Scene& s = engine.scene();
  ASSERT_NE(s.find("a1"), nullptr);
  EXPECT_EQ(s.find("a1")->parent(), s.find("a"));  // the child under a, before the root twin
  EXPECT_EQ(s.find("hidden"), nullptr);            // under an inactive object
  EXPECT_EQ(s.find("nobody"), nullptr);
  s.find("a")->setActive(false);
  EXPECT_EQ(s.find("a1"), twin);
}

TEST_F(SceneFindTest, FindWithTagListsActiveObjectsInSceneOrder) {
  std::vector<std::string> names;
  for (SceneObject* o : engine.scene().findWithTag("Mark")) names.push_back(o->name());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "a1", "b"}));
}

}  // namespace
}  // namespace wb
