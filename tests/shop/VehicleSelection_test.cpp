/*
 * Plays through the vehicle shop in a full menu scene, calling its button methods and running
 * frames in between. The shop reads and writes money, ownership and the chosen vehicle in an
 * in-memory store, which the tests also use to set up a case and to check its result. Buttons act
 * at once, while the lock state and the loading bar move on with each frame, so the tests must run
 * frames before checking those. A confirmed choice or a step back takes 100 frames to finish.
 */
#include "shop/VehicleSelection.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "foundation/StoreKeys.h"
#include "platform/audio/SoundSource.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace wb {
namespace {

// A menu scene with the shop's object (inactive until opened), six vehicles with their second
// objects and spec panels, the dialogs, the two cameras, a main menu and a level page.
struct ShopFixture : ::testing::Test {
  // The scene is started in the constructor body, after the default member initializers have run,
  // so the pointers that build sets are not reset to null. The builder stays registered, and
  // loading the scene again runs build anew and points script and shop at the new objects.
  ShopFixture() : engine(config()) {
    engine.scenes().add("Menu", [this](Scene& s) { build(s); });
    engine.startScene("Menu");
  }
  static EngineConfig config() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    return c;
  }

  SceneObject& make(Scene& s, const char* name, bool active = true) {
    SceneObject& o = s.create(name);
    o.setActive(active);
    return o;
  }

  void build(Scene& s) {
    // The shop's object starts inactive so that a test can change fields or the store before
    // opening it.
    script = &make(s, "ShopScript", false);
    shop = &script->add<VehicleSelection>();
    script->add<SoundSource>();
    shop->vehicleSelectionScript = script;
    shop->vehcicleselectionPanel = &make(s, "ShopPanel", false);
    shop->totalEarningTxt = &make(s, "Money").add<TextLabel>();
    shop->vehiclepricetxt = &make(s, "Price").add<TextLabel>();
    shop->lockedImage = &make(s, "Lock");
    shop->buyBtn = &make(s, "Buy");
    shop->leftButton = &make(s, "Left");
    shop->rightButton = &make(s, "Right");
    for (int k = 0; k < 6; ++k) {
      shop->vehicleList.push_back(&make(s, "Display", k == 0));
      shop->vehicles.push_back(&make(s, "Second", k == 0));
      shop->Car_Specs.push_back(&make(s, "Specs", k == 0));
      // Shown prices run from 0 to 5000, so index 5 reads 5000 while buying it charges 3000.
      shop->vehicleprice.push_back(k * 1000);
    }
    shop->Vehicle2Price = 500;  // charged prices differ from the shown ones on purpose
    shop->Vehicle3Price = 800;
    shop->Vehicle4Price = 1200;
    shop->Vehicle5Price = 2000;
    shop->Vehicle6Price = 3000;
    shop->unlockDialog = &make(s, "UnlockDialog", false);
    shop->insuficientCash = &make(s, "CashDialog", false);
    shop->mainMenuPanel = &make(s, "MenuPanel", false);
    shop->mainMenuScript = &make(s, "MenuScript", false);
    shop->LevelSelectionPanel = &make(s, "LevelPanel", false);
    shop->LevelSelectionScript = &make(s, "LevelScript", false);
    shop->loading = &make(s, "Loading", false);
    shop->loadingbar = &make(s, "Bar").add<Slider>();
    // A transition finishes when the bar reaches 100, so a lower maximum would keep it from
    // ending.
    shop->loadingbar->maxValue = 100;
    shop->backbutton = &make(s, "Back");
    shop->vcam = &make(s, "ShowroomCamera", false);
    shop->mcam = &make(s, "MenuCamera");
    shop->RewardFailed = &make(s, "RewardFailed", false);
  }

  // Activating the script is what opens the shop. The showroom camera is switched off first, so
  // finding it on afterwards shows that opening did it. The closing frame brings the lock, the
  // arrows and the money text up to date. vcam may be null, as one test clears it.
  void open() {
    if (shop->vcam) shop->vcam->setActive(false);
    shop->vehcicleselectionPanel->setActive(true);
    script->setActive(true);
    frame();
  }
  void frame() { engine.frame(1.0 / 60); }
  void frames(int n) {
    for (int k = 0; k < n; ++k) frame();
  }
  // Steps right to index k, then lets the per-frame refresh run.
  void showIndex(int k) {
    while (shop->activeObjectIdx != k) shop->RightFun();
    // Stepping changes the index at once, but the lock and the arrows follow only on a frame.
    frame();
  }
  int money() { return engine.store().getInt(keys::kTotalEarning); }
  int plays(const char* clip) { return engine.audio().playCount(clip); }

  Engine engine;
  SceneObject* script = nullptr;
  VehicleSelection* shop = nullptr;
};

TEST_F(ShopFixture, OpeningOwnsTheFirstVehicleAndShowsTheMoneyThenRefreshesIt) {
  engine.store().setInt(keys::kTotalEarning, 1200);
  // Activated directly instead of through open, because open runs a frame and the money text
  // written on opening would already be replaced.
  script->setActive(true);
  EXPECT_EQ(shop->totalEarningTxt->text, " $ 1200");
  EXPECT_EQ(engine.store().getInt("Vehicle1"), 1);
  EXPECT_EQ(engine.store().getInt(keys::kTexture), 0);
  EXPECT_TRUE(shop->vcam->activeSelf());
  EXPECT_TRUE(VehicleSelection::instance.holds(shop));
  frame();
  EXPECT_EQ(shop->totalEarningTxt->text, "1200$");
  EXPECT_FALSE(shop->locked());
  EXPECT_FALSE(shop->buyBtn->activeSelf());
}

TEST_F(ShopFixture, ArrowsHideAtTheEndsOfTheCarousel) {
  open();
  EXPECT_FALSE(shop->leftButton->activeSelf());
  EXPECT_TRUE(shop->rightButton->activeSelf());
  showIndex(3);
  EXPECT_TRUE(shop->leftButton->activeSelf());
  EXPECT_TRUE(shop->rightButton->activeSelf());
  showIndex(5);
  EXPECT_TRUE(shop->leftButton->activeSelf());
  EXPECT_FALSE(shop->rightButton->activeSelf());
}

TEST_F(ShopFixture, StepsShowOneVehicleWithItsShownPriceAndWrapAround) {
  open();
  // Stepping left from index 0 goes to 5, and the later step right returns to 0. No frame runs in
  // between, so the steps themselves switch the objects and the price text.
  shop->LeftFun();
  EXPECT_EQ(shop->activeObjectIdx, 5);
  EXPECT_EQ(shop->vehiclepricetxt->text, "5000$");
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(shop->vehicleList[k]->activeSelf(), k == 5) << k;
    EXPECT_EQ(shop->vehicles[k]->activeSelf(), k == 5) << k;
    EXPECT_EQ(shop->Car_Specs[k]->activeSelf(), k == 5) << k;
  }
  shop->RightFun();
  EXPECT_EQ(shop->activeObjectIdx, 0);
  EXPECT_TRUE(engine.log().containsSinceMark("5"));
  EXPECT_EQ(plays("SettingsClick"), 2);
  EXPECT_EQ(plays("click"), 0);
}

TEST_F(ShopFixture, LockedVehicleShowsBadgeAndBuyButtonUntilBought) {
  open();
  showIndex(2);
  EXPECT_TRUE(shop->locked());
  EXPECT_TRUE(shop->lockedImage->activeSelf());
  EXPECT_TRUE(shop->buyBtn->activeSelf());
  // Ownership is read from the store again on each refresh, so writing the key unlocks the vehicle
  // without a purchase. Keys count from 1: index 2 is Vehicle3.
  engine.store().setInt("Vehicle3", 1);
  frame();
  EXPECT_FALSE(shop->locked());
  EXPECT_FALSE(shop->lockedImage->activeSelf());
}

// Next on a locked vehicle with money around its charged price (index 1 charges 500).
struct DialogCase {
  int money;
  bool buyDialog;
  // Used only when the buy dialog opens; the other cases expect the money to stay as it was.
  int moneyAfterYes;
};

class ShopDialogTest : public ShopFixture, public ::testing::WithParamInterface<DialogCase> {};

// The choice of dialog and the purchase must draw the line at the same amount. With 499 the cash
// dialog opens and nothing is charged; with 500 the purchase leaves 0; with 501 it leaves 1.
TEST_P(ShopDialogTest, DialogChoiceAndPurchaseAgreeOnExactlyEnoughMoney) {
  const DialogCase c = GetParam();
  engine.store().setInt(keys::kTotalEarning, c.money);
  open();
  showIndex(1);
  shop->NextBtnFun();
  EXPECT_EQ(shop->unlockDialog->activeSelf(), c.buyDialog);
  EXPECT_EQ(shop->insuficientCash->activeSelf(), !c.buyDialog);
  EXPECT_FALSE(shop->check);
  EXPECT_FALSE(shop->loading->activeSelf());
  if (!c.buyDialog) {
    shop->CashOKBtnFun();
    EXPECT_FALSE(shop->insuficientCash->activeSelf());
    EXPECT_EQ(money(), c.money);
    return;
  }
  shop->UnlockYesFun();
  EXPECT_EQ(money(), c.moneyAfterYes);
  EXPECT_EQ(engine.store().getInt("Vehicle2"), 1);
  EXPECT_EQ(shop->totalEarningTxt->text, " " + std::to_string(c.moneyAfterYes) + " $");
  EXPECT_FALSE(shop->unlockDialog->activeSelf());
  // The purchase stores the ownership at once, but locked() changes only with the next refresh.
  frame();
  EXPECT_FALSE(shop->locked());
}

INSTANTIATE_TEST_SUITE_P(AroundThePrice, ShopDialogTest,
                         ::testing::Values(DialogCase{0, false, 0}, DialogCase{499, false, 0},
                                           DialogCase{500, true, 0}, DialogCase{501, true, 1}));

TEST_F(ShopFixture, NextOnLockedVehicleWritesNothingAndStartsNoTransition) {
  engine.store().setInt(keys::kTotalEarning, 100000);
  open();
  showIndex(4);
  shop->NextBtnFun();
  // More than the 100 frames a transition needs, so one started by mistake would have finished and
  // shown up below.
  frames(120);
  EXPECT_EQ(engine.store().getInt(keys::kVehicle), 0);
  EXPECT_EQ(shop->loadingbar->value(), 0);
  EXPECT_FALSE(shop->LevelSelectionPanel->activeSelf());
  EXPECT_EQ(plays("click"), 1);
}

TEST_F(ShopFixture, NextFinishesAfterHundredRefreshesWithTheBarBackAtZero) {
  engine.store().setInt("Vehicle3", 1);
  open();
  showIndex(2);
  shop->NextBtnFun();
  EXPECT_TRUE(shop->loading->activeSelf());
  // The bar gains 1 a frame. At 99 nothing has been stored or switched yet; the next frame brings
  // it to 100, finishes the transition and puts it back to 0, so 100 itself is not seen from here.
  frames(99);
  EXPECT_FLOAT_EQ(shop->loadingbar->value(), 99);
  EXPECT_EQ(engine.store().getInt(keys::kVehicle), 0);
  EXPECT_TRUE(shop->vehcicleselectionPanel->activeSelf());
  frame();
  EXPECT_EQ(shop->loadingbar->value(), 0);
  EXPECT_FALSE(shop->check);
  EXPECT_FALSE(shop->loading->activeSelf());
  // The vehicle is stored counting from 1 and the texture from 0, so index 2 gives 3 and 2.
  EXPECT_EQ(engine.store().getInt(keys::kVehicle), 3);
  EXPECT_EQ(engine.store().getInt(keys::kTexture), 2);
  EXPECT_FALSE(script->activeSelf());
  EXPECT_FALSE(shop->vehcicleselectionPanel->activeSelf());
  EXPECT_TRUE(shop->LevelSelectionPanel->activeSelf());
  EXPECT_TRUE(shop->LevelSelectionScript->activeSelf());
  EXPECT_TRUE(shop->vcam->activeSelf());  // cameras untouched on this path
}

TEST_F(ShopFixture, BackFinishesAfterHundredRefreshesAndReturnsToTheMainMenu) {
  open();
  // Switched on beforehand so that the check below proves going back switches it off.
  shop->LevelSelectionScript->setActive(true);
  shop->BackButtonFun();
  frames(99);
  EXPECT_TRUE(shop->vehcicleselectionPanel->activeSelf());  // stays under the overlay
  EXPECT_TRUE(shop->vcam->activeSelf());
  frame();
  EXPECT_EQ(shop->loadingbar->value(), 0);
  EXPECT_FALSE(shop->loading->activeSelf());
  EXPECT_TRUE(shop->mcam->activeSelf());
  EXPECT_FALSE(shop->vcam->activeSelf());
  EXPECT_TRUE(shop->mainMenuPanel->activeSelf());
  EXPECT_TRUE(shop->mainMenuScript->activeSelf());
  EXPECT_FALSE(shop->LevelSelectionScript->activeSelf());
  EXPECT_FALSE(script->activeSelf());
  EXPECT_EQ(engine.store().getInt(keys::kVehicle), 0);
}

TEST_F(ShopFixture, TransitionNeverFinishesWhenTheBarEndsBelowHundred) {
  // Set before opening, since the warning is looked for right after it. The bar stops at 99 and
  // the 100 that ends a transition is never reached.
  shop->loadingbar->maxValue = 99;
  open();
  EXPECT_TRUE(engine.log().containsSinceMark("loadingbar ends below 100"));
  shop->NextBtnFun();
  frames(150);
  EXPECT_TRUE(shop->loading->activeSelf());
  EXPECT_EQ(engine.store().getInt(keys::kVehicle), 0);
}

TEST_F(ShopFixture, ReopeningKeepsTheIndexAndANewShopStartsAtZero) {
  open();
  showIndex(3);
  script->setActive(false);
  // Closing and reopening the same shop keeps index 3, while loading the scene builds a new shop
  // that starts at 0.
  script->setActive(true);
  EXPECT_EQ(shop->activeObjectIdx, 3);
  EXPECT_EQ(engine.store().getInt(keys::kTexture), 3);
  engine.loadScene("Menu");
  frame();
  open();
  EXPECT_EQ(shop->activeObjectIdx, 0);
}

TEST_F(ShopFixture, RewardAddsFiftyAndHoldsAtTheTopOfTheRange) {
  shop->GiveReward();
  shop->GiveReward();
  EXPECT_EQ(money(), 100);
  // Adding 50 here would pass the top of the range by 40, so the total stops at the maximum
  // instead of wrapping round to a negative number.
  engine.store().setInt(keys::kTotalEarning, std::numeric_limits<std::int32_t>::max() - 10);
  shop->GiveReward();
  EXPECT_EQ(money(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(ShopFixture, ShowAdDrawsOneOrTwoAndClicks) {
  open();
  shop->showAd();
  // The result is drawn at random, so only its bounds can be checked.
  EXPECT_GE(shop->i, 1);
  EXPECT_LE(shop->i, 2);
  EXPECT_EQ(plays("click"), 1);
}

TEST_F(ShopFixture, UnsetSceneFieldsAreNamedOnceAndNeverCrash) {
  shop->vcam = nullptr;
  shop->unlockDialog = nullptr;
  open();
  // Opening makes the first vehicle owned, so this call starts the transition and needs no dialog.
  shop->NextBtnFun();
  EXPECT_TRUE(engine.log().containsSinceMark("VehicleSelection: scene field \"vcam\" is not set"));
  EXPECT_TRUE(
      engine.log().containsSinceMark("VehicleSelection: scene field \"unlockDialog\" is not set"));
}

}  // namespace
}  // namespace wb
