// Only the registry's own header: SceneObject stays an incomplete type here, as it is in game
// headers that register object references without including it.
#include "platform/runtime/Reflection.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace wb {
namespace {

TEST(Reflection, ObjectReferencesRegisterWhereSceneObjectIsOnlyDeclared) {
  SceneObject* target = nullptr;
  std::vector<SceneObject*> list{nullptr, nullptr};
  Reflection r;
  r.ref("target", target);
  r.refs("list", list);
  ASSERT_NE(r.findField("target"), nullptr);
  EXPECT_TRUE(r.findField("target")->isReference());
  EXPECT_EQ(r.findField("target")->object(), nullptr);
  EXPECT_EQ(std::get<std::int64_t>(r.findField("list.count")->get()), 2);
  EXPECT_NE(r.findField("list[1]"), nullptr);
}

TEST(Reflection, SettersRejectValuesOfTheWrongKindAndKeepTheField) {
  int whole = 5;
  bool flag = false;
  std::string text = "a";
  Reflection r;
  r.field("whole", whole);
  r.field("flag", flag);
  r.field("text", text);
  const double tooBig = static_cast<double>(std::numeric_limits<int>::max()) + 1;
  for (const FieldValue& bad :
       {FieldValue{2.5}, FieldValue{tooBig}, FieldValue{true}, FieldValue{std::string("7")}})
    EXPECT_FALSE(r.findField("whole")->set(bad)) << formatFieldValue(bad);
  EXPECT_EQ(whole, 5);
  EXPECT_TRUE(r.findField("whole")->set(FieldValue{7.0}));
  EXPECT_EQ(whole, 7);
  EXPECT_FALSE(r.findField("flag")->set(FieldValue{std::int64_t{1}}));
  EXPECT_FALSE(r.findField("text")->set(FieldValue{std::int64_t{1}}));
  EXPECT_EQ(text, "a");
}

}  // namespace
}  // namespace wb
