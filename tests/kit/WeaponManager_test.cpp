/*
 * Builds the player's seven weapons and checks which is selected at the start, how firing and
 * reloading move rounds, and when the fallback takes over. Entry 0 of the order is the fallback
 * with its unlimited reserve; the shop weapons follow it. The manager makes its first selection on
 * the first frame and reports its start, where a game's hook may choose differently. Ownership,
 * firstWeapon and the reports receiver must therefore be set before that frame.
 */
#include "platform/kit/WeaponManager.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/kit/FpsPlayerRig.h"
#include "platform/kit/PlayerMotor.h"
#include "platform/kit/Weapon.h"
#include "platform/ui/TextLabel.h"
#include "tests/kit/KitFixture.h"

namespace wb {
namespace {

// The game's starting-weapon step, as a game would install it.
struct StartWithShopWeapon : RecordingReports {
  int shopIndex = 3;
  // The base call keeps the start on record. Weapons are given before the choice, because an entry
  // that is absent or not owned falls back to 0.
  void WeaponManagerStarted(WeaponManager& m) override {
    RecordingReports::WeaponManagerStarted(m);
    m.GiveAllWeapons();
    // The fallback takes entry 0, so shop index 3 becomes entry 4.
    m.firstWeapon = shopIndex + 1;
    Weapon* w = m.weapon(m.firstWeapon);
    m.SelectWeapon(w && w->owned ? m.firstWeapon : 0);
  }
};

struct WeaponFixture : KitFixture {
  FpsPlayerRig rig;
  WeaponManager* weapons = nullptr;

  // Kept out of SetUp so that a test can install its own reports before the player exists.
  void build() {
    floor();
    rig = buildFpsPlayer(*scene, {{0, 1, 0}, {}});
    weapons = rig.weapons;
  }
  Weapon& inHand() { return *weapons->current(); }
  void waitReady() {
    // Gives up after 600 frames, so a weapon that never settles fails the test's checks instead of
    // hanging it.
    for (int i = 0; i < 600 && !(inHand().ready() && inHand().steady()); ++i) frames(1);
  }
};

TEST_F(WeaponFixture, WeaponOrderHoldsSevenDistinctWeaponsWithOnlyTheFallbackOwned) {
  build();
  ASSERT_EQ(weapons->weaponOrder.size(), 7u);
  std::set<std::string> names;
  std::set<float> damages;
  for (int i = 0; i < 7; ++i) {
    names.insert(weapons->weapon(i)->displayName);
    // Compares damage per shot, counting all pellets: 8 pellets of 10 count as 80. The check below
    // allows one tie among the seven.
    damages.insert(weapons->weapon(i)->damage * static_cast<float>(weapons->weapon(i)->pellets));
    EXPECT_EQ(weapons->weapon(i)->owned, i == 0) << i;
  }
  EXPECT_EQ(names.size(), 7u);
  EXPECT_GE(damages.size(), 6u);
}

TEST_F(WeaponFixture, WithoutAGameHookFirstWeaponIsTakenOnlyWhenOwned) {
  build();
  // Entry 2 is not owned at this point, so the start has to settle on the fallback.
  weapons->firstWeapon = 2;
  frames(1);
  EXPECT_EQ(weapons->currentWeapon(), 0);
  EXPECT_EQ(reports.take(), std::vector<std::string>{"weapons started"});
}

TEST_F(WeaponFixture, OwnedFirstWeaponIsSelectedOnTheFirstFrame) {
  build();
  weapons->weapon(5)->owned = true;
  weapons->firstWeapon = 5;
  frames(1);
  EXPECT_EQ(weapons->currentWeapon(), 5);
  EXPECT_TRUE(weapons->weaponOrder[5]->activeSelf());
  EXPECT_FALSE(weapons->weaponOrder[0]->activeSelf());
}

TEST_F(WeaponFixture, GameHookRunsAfterSetUpAndPicksTheShopWeapon) {
  StartWithShopWeapon game;
  kit->reports = &game;
  build();
  frames(1);
  EXPECT_EQ(weapons->currentWeapon(), 4);  // shop index 3 is order entry 4
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(weapons->weapon(i)->owned);
    EXPECT_EQ(weapons->weapon(i)->reserveAmmo, weapons->weapon(i)->maxReserveAmmo);
    EXPECT_EQ(weapons->weapon(i)->ammoInMagazine, weapons->weapon(i)->magazineSize);
  }
  // `game` ends with this test body, before the fixture is torn down, so the kit must not keep
  // pointing at it.
  kit->reports = &reports;
}

TEST_F(WeaponFixture, FiringSpendsAmmoAndWaitsOutTheFireRate) {
  build();
  frames(1);
  waitReady();
  Weapon& w = inHand();
  int before = w.ammoInMagazine;
  EXPECT_TRUE(weapons->fire());
  EXPECT_FALSE(weapons->fire());  // the next round is not chambered yet
  EXPECT_EQ(w.ammoInMagazine, before - 1);
  // A second is 60 frames. The extra one makes up for the fraction cut off: at 8 shots a second,
  // 60 / 8 = 7.5 becomes 7 + 1 = 8 frames.
  frames(static_cast<int>(60 / w.fireRate) + 1);
  EXPECT_TRUE(weapons->fire());
  // Two shots and one refusal: the refused call must make no sound.
  EXPECT_EQ(engine.audio().playCount("shotSound"), 2);
}

TEST_F(WeaponFixture, ReloadMovesReserveIntoTheMagazineAfterTheReloadTime) {
  build();
  weapons->weapon(1)->owned = true;  // the fallback's reserve never shrinks
  weapons->firstWeapon = 1;
  frames(1);
  Weapon& w = inHand();
  w.ammoInMagazine = 2;
  w.reserveAmmo = 5;
  ASSERT_TRUE(weapons->reload());
  int reloadFrames = static_cast<int>(w.reloadTime * 60);
  // Stops five frames short of the reload time, then goes five past it, so rounding of a frame or
  // so does not matter.
  frames(reloadFrames - 5);
  EXPECT_EQ(w.ammoInMagazine, 2);
  EXPECT_FALSE(weapons->fire());
  frames(10);
  // All five reserve rounds join the two left in the magazine: 2 + 5 = 7.
  EXPECT_EQ(w.ammoInMagazine, 7);
  EXPECT_EQ(w.reserveAmmo, 0);
  EXPECT_FALSE(weapons->reload());  // nothing left to load
}

TEST_F(WeaponFixture, FallbackReloadsForeverFromItsUnlimitedReserve) {
  build();
  weapons->ammoText = &scene->create("AmmoText").add<TextLabel>();
  frames(1);
  Weapon& w = inHand();
  ASSERT_EQ(weapons->currentWeapon(), 0);
  ASSERT_TRUE(w.unlimitedReserve);
  for (int magazine = 0; magazine < 3; ++magazine) {
    w.ammoInMagazine = 0;
    // Emptied each time round, so a full magazine can only come from the unlimited reserve.
    w.reserveAmmo = 0;
    ASSERT_TRUE(weapons->reload()) << magazine;
    frames(static_cast<int>(w.reloadTime * 60) + 2);
    EXPECT_EQ(w.ammoInMagazine, w.magazineSize);
    EXPECT_EQ(weapons->currentWeapon(), 0);
  }
  EXPECT_EQ(weapons->ammoText->text, std::to_string(w.magazineSize) + " / \u221E");
}

TEST_F(WeaponFixture, DryWeaponIsSwappedForTheFallbackAndOnlyWhenDry) {
  StartWithShopWeapon game;
  kit->reports = &game;
  build();
  frames(1);
  ASSERT_EQ(weapons->currentWeapon(), 4);
  Weapon& shopWeapon = inHand();
  // Rounds left in the magazine, or a reserve to reload from: the gun stays in hand.
  shopWeapon.reserveAmmo = 0;
  // The magazine still has rounds here, so an empty reserve alone must not cause a swap.
  frames(2);
  EXPECT_EQ(weapons->currentWeapon(), 4);
  shopWeapon.ammoInMagazine = 0;
  // One reserve round is enough to keep the gun, even with an empty magazine.
  shopWeapon.reserveAmmo = 1;
  frames(2);
  EXPECT_EQ(weapons->currentWeapon(), 4);
  shopWeapon.reserveAmmo = 0;
  frames(1);
  EXPECT_EQ(weapons->currentWeapon(), 0);
  // The fallback itself is never dry.
  Weapon& fallback = inHand();
  fallback.ammoInMagazine = fallback.reserveAmmo = 0;
  frames(2);
  EXPECT_EQ(weapons->currentWeapon(), 0);
  EXPECT_TRUE(weapons->reload());
  kit->reports = &reports;
}

TEST_F(WeaponFixture, ShotKicksTheViewUpAndItSettlesBack) {
  build();
  frames(1);
  // A weapon that is not ready would refuse the shot, and there would be no kick to measure.
  waitReady();
  float pitch = rig.cameraObject->rotation().eulerAngles().x;
  weapons->fire();
  frames(2);
  // Looking up lowers the pitch, so the kick shows as a drop of more than 0.3.
  EXPECT_LT(rig.cameraObject->rotation().eulerAngles().x, pitch - 0.3f);
  frames(60);
  EXPECT_NEAR(rig.cameraObject->rotation().eulerAngles().x, pitch, 0.05f);
}

}  // namespace
}  // namespace wb
