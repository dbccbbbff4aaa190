// Only the registry's own header: SceneObject stays an incomplete type here, as it is in game
// headers that register object references without including it.
#include "platform/runtime/Reflection.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace wb {
namespace {

// Null pointers are enough to register here, so the registry doesn't need the full type of
// SceneObject. A null reference still gets a field, whose object() is null, and a vector of two
// nulls gives "list.count" and a slot for each index.
TEST(Reflection, ObjectReferencesRegisterWhereSceneObjectIsOnlyDeclared) {
  SceneObject* target = nullptr;
  std::vector<SceneObject*> list{nullptr, nullptr};
  Reflection r;
  r.ref("target", target);
  r.refs("list", list);
  ASSERT_NE(r.findField("target"), nullptr);
  EXPECT_TRUE(r.findField("target")->isReference());
  EXPECT_EQ(r.findField("target")->object(), nullptr);
  // std::get throws if the value holds another type, so this also checks that counts are reported
  // as 64-bit integers.
  EXPECT_EQ(std::get<std::int64_t>(r.findField("list.count")->get()), 2);
  EXPECT_NE(r.findField("list[1]"), nullptr);
}

// A refused set returns false and must leave the variable as it was, which is why the members are
// compared again after the attempts.
TEST(Reflection, SettersRejectValuesOfTheWrongKindAndKeepTheField) {
  int whole = 5;
  bool flag = false;
  std::string text = "a";
  Reflection r;
  r.field("whole", whole);
  r.field("flag", flag);
  r.field("text", text);
  // The sum is done in double, so it doesn't overflow; it's the first whole number above the int
  // range.
  const double tooBig = static_cast<double>(std::numeric_limits<int>::max()) + 1;
  for (const FieldValue& bad :
       {FieldValue{2.5}, FieldValue{tooBig}, FieldValue{true}, FieldValue{std::string("7")}})
    EXPECT_FALSE(r.findField("whole")->set(bad)) << formatFieldValue(bad);
  EXPECT_EQ(whole, 5);
  // What counts is the value, not the kind of number: 7.0 is whole and fits, while 2.5 above was
  // refused.
  EXPECT_TRUE(r.findField("whole")->set(FieldValue{7.0}));
  EXPECT_EQ(whole, 7);
  EXPECT_FALSE(r.findField("flag")->set(FieldValue{std::int64_t{1}}));
  EXPECT_FALSE(r.findField("text")->set(FieldValue{std::int64_t{1}}));
  EXPECT_EQ(text, "a");
}

// Registers each kind of member through the macros, as a behaviour does.
struct Registered {
  int hitPoints = 3;
  SceneObject* panel = nullptr;
  // One empty slot, so that both the count and an indexed entry get registered.
  std::vector<SceneObject*> items{nullptr};
  Vec2 offset;
  Quat turn;
  struct Clip {
    std::string name;
  } clip{"click"};
  std::array<Clip, 2> sprites{Clip{"on"}, Clip{"off"}};
  int heals = 0;
  std::string said;
  void Heal() { ++heals; }
  void Say(const std::string& text) { said = text; }

  void reflect(Reflection& r) {
    WB_FIELD(r, hitPoints);
    WB_REF(r, panel);
    WB_REFS(r, items);
    WB_FIELD(r, offset);
    WB_FIELD(r, turn);
    WB_FIELD(r, clip);
    WB_FIELD(r, sprites);
    WB_OP(r, Heal);
    WB_OP_TEXT(r, Say);
  }
};

// Fields are listed in the order reflect() registers them. A Vec2 or Quat splits into one field
// per component, a vector gives its count and then its slots, and an array gives slots without a
// count. A Clip is one text field that stands for its name.
TEST(Reflection, MacrosRegisterEachMemberUnderItsOwnNameAndReachIt) {
  Registered m;
  Reflection r;
  m.reflect(r);
  std::vector<std::string> names;
  for (const FieldEntry& f : r.fields()) names.push_back(f.name);
  const std::vector<std::string> expected{
      "hitPoints", "panel",  "items.count", "items[0]", "offset.x",   "offset.y",  "turn.x",
      "turn.y",    "turn.z", "turn.w",      "clip",     "sprites[0]", "sprites[1]"};
  EXPECT_EQ(names, expected);

  struct Write {
    const char* field;
    FieldValue value;
  };
  for (const Write& w :
       {Write{"hitPoints", std::int64_t{9}}, Write{"offset.y", 2.5}, Write{"turn.w", 0.5},
        Write{"clip", std::string("boom")}, Write{"sprites[1]", std::string("muted")}})
    EXPECT_TRUE(r.findField(w.field)->set(w.value)) << w.field;
  EXPECT_EQ(m.hitPoints, 9);
  EXPECT_EQ(m.offset, (Vec2{0, 2.5f}));
  EXPECT_EQ(m.turn, (Quat{0, 0, 0, 0.5f}));
  EXPECT_EQ(m.clip.name, "boom");
  // The neighbour keeps its text, so writing index 1 reached that element alone.
  EXPECT_EQ(m.sprites[0].name, "on");
  EXPECT_EQ(m.sprites[1].name, "muted");
  EXPECT_TRUE(r.findField("panel")->isReference());

  ASSERT_EQ(r.ops().size(), 2u);
  r.findOp("Heal")->call();
  r.findOp("Say")->callWithText("hello");
  EXPECT_EQ(m.heals, 1);
  EXPECT_EQ(m.said, "hello");
  // An operation without a text argument leaves callWithText empty, so a caller can test it before
  // calling.
  EXPECT_FALSE(r.findOp("Heal")->callWithText);
}

}  // namespace
}  // namespace wb
