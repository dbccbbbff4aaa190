/*
 * Runs the three level selection pages through one shared fixture, since they differ in store
 * keys, target scene and the order their back target wakes. The fixture registers a Menu scene
 * whose builder makes the page and everything it points at, and the page stays closed until open()
 * switches it on. Results are read from the settings store, the active flags of the objects and
 * the engine's current scene. Store values that a page should find on opening must therefore be
 * set before open().
 */
#include "frontend/LevelSelectionPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/StoreKeys.h"
#include "frontend/LevelSelection1.h"
#include "frontend/LevelSelection2.h"
#include "frontend/LevelSelection3.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/Button.h"

namespace wb {
namespace {

// Writes its object's name to a shared list when it is enabled, to see activation order.
class EnableLog : public Behaviour {
 public:
  explicit EnableLog(std::vector<std::string>& out) : out_(out) {}
  const char* className() const override { return "EnableLog"; }
  void OnEnable() override { out_.push_back(object().name()); }

 private:
  // Refers to the fixture's list, so both back objects append to the same sequence.
  std::vector<std::string>& out_;
};

// What each page must do differently.
struct PageCase {
  int page;
  const char* unlockKey;
  const char* addKey;
  const char* scene;
  std::vector<std::string> backOrder;  // objects the back target activates, in order
};

// A menu scene with one page (closed), `buttons` level buttons each with its lock marker,
// and the page's back target recording when its two objects switch on.
struct PageFixture : ::testing::TestWithParam<PageCase> {
  void build(int pageNumber, int buttons) {
    // The page number and button count are captured by value because the engine keeps the builder
    // after this call returns. The fixture's pointers are filled when startScene runs it.
    engine.scenes().add("Menu", [=, this](Scene& s) {
      pageObject = &s.create("PageObject");
      // Switched off before the page component is added, so the page first wakes in open().
      pageObject->setActive(false);
      if (pageNumber == 1) page = &pageObject->add<LevelSelection1>();
      if (pageNumber == 2) page = &pageObject->add<LevelSelection2>();
      if (pageNumber == 3) page = &pageObject->add<LevelSelection3>();
      LevelSelectionPage& p = *page;
      p.pageObject = pageObject;
      p.pagePanel = &s.create("PagePanel");
      for (const char* name : {"BackScript", "BackPanel"}) {
        SceneObject& o = s.create(name);
        // Off before the log component is added, so the list records only activations made by the
        // page.
        o.setActive(false);
        o.add<EnableLog>(enabled);
        (std::string(name) == "BackScript" ? p.backScript : p.backPanel) = &o;
      }
      p.loading = &s.create("Loading");
      p.loading->setActive(false);
      p.lockDialog = &s.create("LockDialog");
      p.lockDialog->setActive(false);
      for (int i = 0; i < buttons; ++i) {
        SceneObject& b = s.create("Level" + std::to_string(i + 1));
        // The lock must stay the button's first child, because lockShown() looks it up by index 0.
        s.create("Lock", &b);
        p.levelButton.push_back(&b.add<Button>());
      }
    });
    for (const char* name : {"GamePlay 4", "GamePlay 1", "GamePlay 2"})
      engine.scenes().add(name, [](Scene&) {});
    engine.startScene("Menu");
  }
  void open() {
    pageObject->setActive(true);
    engine.frame(1.0 / 60);
  }
  // Levels count from 1 while the button list counts from 0.
  bool lockShown(int level) const {
    return page->levelButton[level - 1]->object().child(0)->activeSelf();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }

  Engine engine{[] {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    return c;
  }()};
  std::vector<std::string> enabled;
  LevelSelectionPage* page = nullptr;
  SceneObject* pageObject = nullptr;
};

TEST_P(PageFixture, UsesItsOwnKeysSceneAndBackOrder) {
  const PageCase& c = GetParam();
  build(c.page, 5);
  open();
  // Nothing was stored before, so opening the page writes 1: the first level is open.
  EXPECT_EQ(engine.store().getInt(c.unlockKey), 1);
  EXPECT_EQ(engine.store().getString(keys::kPageRecord), "1 0");

  page->Unlocklevelbutton();
  EXPECT_EQ(engine.store().getInt(c.unlockKey), 2);
  EXPECT_EQ(engine.store().getInt(c.addKey), 1);
  EXPECT_EQ(page->unlockLevelNum, 2);

  page->BackButton();
  // Just over half a second of frames, enough for the delayed switch back to finish.
  frames(31);
  EXPECT_EQ(enabled, c.backOrder);
  EXPECT_FALSE(pageObject->activeSelf());
  EXPECT_FALSE(page->pagePanel->activeSelf());
  EXPECT_FALSE(page->loading->activeSelf());

  // Going back closed both the page object and its panel, so both are switched on again before
  // choosing a level.
  pageObject->setActive(true);
  page->pagePanel->setActive(true);
  frames(1);
  // Level 2 is allowed here only because the unlock above raised the count from 1 to 2.
  page->LoadLevel("2");
  frames(10);
  EXPECT_EQ(engine.scene().name(), c.scene);
  EXPECT_EQ(engine.store().getInt(keys::kLevel), 2);
}

INSTANTIATE_TEST_SUITE_P(
    ThreePages, PageFixture,
    ::testing::Values(
        PageCase{1, "UnlockedLevel1", "unlockleveladd1", "GamePlay 4", {"BackPanel", "BackScript"}},
        PageCase{2, "UnlockedLevel2", "unlockleveladd2", "GamePlay 1", {"BackPanel", "BackScript"}},
        PageCase{
            3, "UnlockedLevel3", "unlockleveladd3", "GamePlay 2", {"BackScript", "BackPanel"}}));

// GoogleTest does not let TEST_P and TEST_F share a suite, so the plain tests get their own
// fixture name. They must not call GetParam(), as no parameter is set for them.
struct PageOneFixture : PageFixture {};

TEST_F(PageOneFixture, AnUnlockCountAboveTheButtonsOpensThemAllAndStaysAsStored) {
  engine.store().setInt(keys::kUnlockedLevel[0], 9);
  build(1, 5);
  open();
  for (int level = 1; level <= 5; ++level) EXPECT_FALSE(lockShown(level)) << level;
  EXPECT_EQ(engine.store().getInt(keys::kUnlockedLevel[0]), 9);
  // A count that was already sound leaves the page record unwritten, unlike a first opening.
  EXPECT_EQ(engine.store().getString(keys::kPageRecord), "");
}

TEST_F(PageOneFixture, OpeningResetsTheChoiceAndTheUnlockControlLeavesMarkersUntilReopened) {
  engine.store().setInt(keys::kUnlockedLevel[0], 2);
  build(1, 5);
  open();
  // Level 4 is locked with a count of 2, so the dialog appears instead of a scene change, yet the
  // choice is still stored.
  page->LoadLevel("4");
  EXPECT_EQ(page->levelNum, 4);
  EXPECT_TRUE(page->lockDialog->activeSelf());
  EXPECT_EQ(engine.store().getInt(keys::kLevel), 4);
  page->OkButtonClick();
  page->Unlocklevelbutton();
  EXPECT_TRUE(lockShown(3));  // opened, but its marker stays until the page opens again
  pageObject->setActive(false);
  open();
  EXPECT_EQ(page->levelNum, 1);
  EXPECT_FALSE(lockShown(3));
  // The count went from 2 to 3, so level 4 keeps its marker.
  EXPECT_TRUE(lockShown(4));
}

}  // namespace
}  // namespace wb
