/*
 * Checks that the weapon chosen in the shop is marked owned only if the stored weapon number
 * agrees with it. The shop index counts from 0 and the stored number from 1, so index 3 agrees
 * with 4. Both must be set before the scene starts.
 */
#include "level/SetPlayerWeapon.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/StoreKeys.h"
#include "platform/kit/Weapon.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "shop/WeaponSelection.h"

namespace wb {
namespace {

// Six shop weapons, none owned, and the setup over them; the shop's class-wide index and the
// stored choice are set per case before the scene starts.
struct WeaponSetupFixture : ::testing::Test {
  void start(int shopIndex, int storedWeapon, int weaponObjects = 6) {
    WeaponSelection::activeObjectIdx = shopIndex;
    engine.store().setInt(keys::kWeapon, storedWeapon);
    // The builder runs later, from startScene, so it copies the weapon count and reaches the
    // fixture through this.
    engine.scenes().add("Level", [=, this](Scene& s) {
      setup = &s.create("SetPlayerWeapon").add<SetPlayerWeapon>();
      for (int k = 0; k < weaponObjects; ++k)
        setup->weapons.push_back(&s.create("Weapon").add<Weapon>().object());
    });
    engine.startScene("Level");
    engine.frame(1.0 / 60);
  }
  // The index is static and outlives the engine, so it would leak into later tests.
  void TearDown() override { WeaponSelection::activeObjectIdx = 0; }
  bool owned(int k) const { return setup->weapons[k]->get<Weapon>()->owned; }

  Engine engine{[] {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    return c;
  }()};
  SetPlayerWeapon* setup = nullptr;
};

TEST_F(WeaponSetupFixture, TheShopsChoiceIsMarkedOwnedWhenTheStoredWeaponAgrees) {
  start(3, 4);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(owned(k), k == 3) << k;
  setup->WeaponSettings();  // again: nothing more changes
  for (int k = 0; k < 6; ++k) EXPECT_EQ(owned(k), k == 3) << k;
}

TEST_F(WeaponSetupFixture, NothingChangesWhenTheStoredWeaponDisagrees) {
  start(3, 2);
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(owned(k)) << k;
}

TEST_F(WeaponSetupFixture, AnIndexBeyondTheWeaponsIsReportedNotFatal) {
  // 5 and 6 agree, so the lookup goes ahead, but four weapons only fill indexes 0 to 3.
  start(5, 6, 4);
  EXPECT_TRUE(engine.log().containsSinceMark("SetPlayerWeapon: weapons[5] is missing"));
}

}  // namespace
}  // namespace wb
