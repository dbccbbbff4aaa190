/*
 * Exercises the weapon shop with as many or as few weapons and scene fields as a case needs. The
 * shop's object is active from the start, so open both builds the scene and opens the shop, then
 * runs one frame to refresh it. Values the shop should find on opening must therefore be stored
 * before open is called. Money, ownership and the chosen weapon are checked through the in-memory
 * store.
 */
#include "shop/WeaponSelection.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "foundation/StoreKeys.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/TextLabel.h"

namespace wb {
namespace {

// A menu scene holding only the shop's behaviour object, with `weapons` display objects and
// whatever else a case wires; the shop opens at once.
struct WeaponShopFixture : ::testing::Test {
  static EngineConfig config() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    return c;
  }
  // weapons sets the length of all three display lists, which the shop reads by the same index.
  // With wired false, the labels, arrows, lock and buy button stay null.
  void open(int weapons, bool wired = true) {
    engine.scenes().add("Menu", [=, this](Scene& s) {
      shop = &s.create("WeaponSelectionScript").add<WeaponSelection>();
      for (int k = 0; k < weapons; ++k) {
        shop->WeaponList.push_back(&s.create("Display"));
        shop->Weapons.push_back(&s.create("Name"));
        shop->Weapon_Specs.push_back(&s.create("Specs"));
      }
      if (!wired) return;
      shop->totalEarningTxt = &s.create("Money").add<TextLabel>();
      shop->leftButton = &s.create("Left");
      shop->rightButton = &s.create("Right");
      shop->lockedImage = &s.create("Lock");
      shop->buyBtn = &s.create("Buy");
    });
    engine.startScene("Menu");
    engine.frame(1.0 / 60);
  }
  SettingsStore& store() { return engine.store(); }

  Engine engine{config()};
  WeaponSelection* shop = nullptr;
};

TEST_F(WeaponShopFixture, OnePriceListSetsShownAndChargedPricesAlike) {
  open(6);
  shop->setPrices({0, 11, 22, 33, 44, 55});
  EXPECT_EQ(shop->Weaponprice, (std::vector<int>{0, 11, 22, 33, 44, 55}));
  // Index 0 is left out of the loop and checked with 6 below, as both are outside the range for
  // sale and charge 0.
  for (int k = 1; k < 6; ++k) EXPECT_EQ(shop->chargedPrice(k), shop->Weaponprice[k]) << k;
  EXPECT_EQ(shop->chargedPrice(0), 0);
  EXPECT_EQ(shop->chargedPrice(6), 0);
}

TEST_F(WeaponShopFixture, OpeningAlwaysOwnsWeaponOneAndWritesTheIndexOnShow) {
  // A leftover value, so the 0 found after opening must have been written by the shop.
  store().setInt(keys::kTexture, 9);
  open(6);
  EXPECT_EQ(store().getInt(keys::kWeaponOwned[0]), 1);
  EXPECT_EQ(store().getInt(keys::kTexture), 0);
  EXPECT_FALSE(shop->locked());
  EXPECT_EQ(shop->totalEarningTxt->text, "0$");
}

// Index 0 is both the first and the last here, and the rule for the last one wins.
TEST_F(WeaponShopFixture, WithASingleWeaponTheLeftArrowShowsAndTheRightHides) {
  open(1);
  EXPECT_TRUE(shop->leftButton->activeSelf());
  EXPECT_FALSE(shop->rightButton->activeSelf());
}

TEST_F(WeaponShopFixture, RewardHoldsTheMoneyAtTheTopOfTheRange) {
  open(6);
  // A reward of 50 would go 30 past the top, so the total stops there; from 7 it gives the plain
  // sum, 57.
  store().setInt(keys::kTotalEarning, std::numeric_limits<std::int32_t>::max() - 20);
  shop->GiveReward();
  EXPECT_EQ(store().getInt(keys::kTotalEarning), std::numeric_limits<std::int32_t>::max());
  store().setInt(keys::kTotalEarning, 7);
  shop->GiveReward();
  EXPECT_EQ(store().getInt(keys::kTotalEarning), 57);
}

TEST_F(WeaponShopFixture, UnwiredSceneIsReportedOnceAndEveryOperationStillRuns) {
  // Two weapons but no prices, which brings the message about Weaponprice as well as those for the
  // unset fields.
  open(2, false);
  EXPECT_TRUE(engine.log().containsSinceMark("WeaponSelection: scene field \"unlockDialog\""));
  EXPECT_TRUE(engine.log().containsSinceMark("Weaponprice need one entry"));
  store().setInt(keys::kTotalEarning, 1000);
  shop->RightFun();
  shop->NextBtnFun();  // locked: the dialog choice, with no dialog to show
  shop->UnlockYesFun();
  shop->LeftFun();
  shop->NextBtnFun();  // owned: the transition
  for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
  // The step left returned to index 0, owned since opening, and the choice is stored counting from
  // 1.
  EXPECT_EQ(store().getInt(keys::kWeapon), 1);
}

}  // namespace
}  // namespace wb
