/*
 * Checks a scene's component finds against the tree itself, in depth-first order with parents
 * before their children. The fixture's helper compares findAll and findFirst with a plain walk,
 * and the random test calls it between edits; the other tests spell out the expected pointers.
 * Several tests ask once before an edit as well as after it, since a list already built is what an
 * edit could leave stale.
 */
#include "platform/runtime/ComponentIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Scene.h"
#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

// Head is also a Part, so a find for Part must return both, while a find for Head must pass over
// plain Parts.
struct Part : Component {};
struct Head : Part {};
struct Tail : Component {};
struct Claw final : Component {};  // a final kind is told apart without the memo

// Adds a Part to its object when destroyed, as teardown code may.
class LastWish : public Behaviour {
 public:
  const char* className() const override { return "LastWish"; }
  void OnDestroy() override { object().add<Part>(); }
};

// What the scene's finds promise, by a plain walk of the tree.
template <class T>
std::vector<T*> walk(const Scene& s, bool includeInactive) {
  std::vector<T*> out;
  std::vector<const SceneObject*> stack;
  // Pushed in reverse, as the children are below, so that the stack gives back the first root
  // first and siblings come out in order.
  for (auto it = s.roots().rbegin(); it != s.roots().rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    // Moving on before the children are pushed drops the whole subtree of an inactive object.
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
      stack.push_back(it->get());
  }
  return out;
}

struct ComponentIndexTest : EngineFixture {
  void SetUp() override {
    start([](Scene&) {});
    frames(1);
  }
  Scene& scene() { return engine.scene(); }
  template <class T>
  void expectFindsMatchTheWalk(const std::string& when) {
    for (bool inactive : {false, true}) {
      EXPECT_EQ(scene().findAll<T>(inactive), walk<T>(scene(), inactive)) << when;
      std::vector<T*> all = walk<T>(scene(), inactive);
      EXPECT_EQ(scene().findFirst<T>(inactive), all.empty() ? nullptr : all.front()) << when;
    }
  }
};

TEST_F(ComponentIndexTest, FindsKeepTreeOrderAfterAttachReparentAndDestroy) {
  SceneObject& a = scene().create("a");
  SceneObject& b = scene().create("b");
  SceneObject& b1 = scene().create("b1", &b);
  b1.add<Part>();
  ASSERT_EQ(scene().findAll<Part>().size(), 1u);  // the list exists from here on
  Head& early = a.add<Head>();                    // an earlier object, attached later
  EXPECT_EQ(scene().findAll<Part>(), (std::vector<Part*>{&early, b1.get<Part>()}));
  a.setParent(&b1);  // now after b1's own parts
  EXPECT_EQ(scene().findAll<Part>(), (std::vector<Part*>{b1.get<Part>(), &early}));
  EXPECT_EQ(scene().findAll<Head>(), (std::vector<Head*>{&early}));
  scene().destroy(a);
  frames(1);
  EXPECT_EQ(scene().findAll<Part>(), (std::vector<Part*>{b1.get<Part>()}));
  EXPECT_TRUE(scene().findAll<Head>().empty());
}

TEST_F(ComponentIndexTest, ComponentsAddedWhileTheirObjectIsDestroyedGoWithIt) {
  SceneObject& doomed = scene().create("doomed");
  doomed.add<LastWish>();
  SceneObject& keeper = scene().create("keeper");
  Part& kept = keeper.add<Part>();
  // Asking now builds the list, so the Part added during teardown must not stay behind in it.
  ASSERT_EQ(scene().findAll<Part>().size(), 1u);
  scene().destroy(doomed);
  frames(1);
  EXPECT_EQ(scene().findAll<Part>(), (std::vector<Part*>{&kept}));
  EXPECT_EQ(scene().findFirst<LastWish>(true), nullptr);
}

TEST_F(ComponentIndexTest, InactiveObjectsAreSkippedUnlessAskedFor) {
  SceneObject& off = scene().create("off");
  SceneObject& child = scene().create("child", &off);
  Part& hidden = child.add<Part>();
  Part& shown = scene().create("on").add<Part>();
  // Only the parent is switched off; the child counts as inactive through it.
  off.setActive(false);
  EXPECT_EQ(scene().findAll<Part>(), (std::vector<Part*>{&shown}));
  EXPECT_EQ(scene().findFirst<Part>(), &shown);
  EXPECT_EQ(scene().findFirst<Part>(true), &hidden);
  off.setActive(true);
  EXPECT_EQ(scene().findFirst<Part>(), &hidden);
}

// Random edits of the tree, each followed by every find, against a plain walk: the lists must
// never drift from the tree however the edits interleave with the asks.
TEST_F(ComponentIndexTest, FindsMatchAPlainWalkThroughRandomEdits) {
  // The fixed seed repeats the same edits on each run, so a failing step can be reached again.
  std::mt19937 rng(7);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  std::vector<SceneObject*> objects;
  auto anyObject = [&]() -> SceneObject* {
    return objects.empty()
               ? nullptr
               : objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))];
  };
  auto inSubtree = [](const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
      if (o == root) return true;
    return false;
  };
  for (int step = 0; step < 600; ++step) {
    // Of ten equal draws, three create, three attach a component, and one each toggles, reparents,
    // destroys or just runs a frame. With no objects left, any draw creates.
    const int op = pick(10);
    SceneObject* o = anyObject();
    if (op < 3 || !o) {
      objects.push_back(&scene().create("o", pick(4) == 0 ? nullptr : o));
    } else if (op < 6) {
      if (pick(3) == 0)
        o->add<Head>();
      else if (pick(2) == 0)
        o->add<Part>();
      else if (pick(2) == 0)
        o->add<Tail>();
      else
        o->add<Claw>();
    } else if (op == 6) {
      o->setActive(!o->activeSelf());
    } else if (op == 7) {
      // The new parent may be the object itself or one of its descendants, so setParent also meets
      // requests that would form a loop.
      o->setParent(pick(4) == 0 ? nullptr : anyObject());
    } else if (op == 8) {
      // Pointers into the subtree are dropped while the parent links can still be followed; after
      // the destroy and frame below they would dangle.
      std::erase_if(objects, [&](SceneObject* x) { return inSubtree(x, o); });
      scene().destroy(*o);
      frames(1);
    } else {
      frames(1);
    }
    // Checking on about half the steps lets several edits pile up between two asks.
    if (pick(2) == 0) {
      const std::string when = "step " + std::to_string(step);
      expectFindsMatchTheWalk<Part>(when);
      expectFindsMatchTheWalk<Head>(when);
      expectFindsMatchTheWalk<Tail>(when);
      expectFindsMatchTheWalk<Claw>(when);
      expectFindsMatchTheWalk<Component>(when);
    }
    // A drift would likely show again at later steps, so the run ends at the first.
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace wb
