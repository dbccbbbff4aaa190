/*
 * Checks that tuning files and built-in defaults agree, and that a bad value costs only itself: it
 * keeps its default, adds one message and leaves its neighbours alone. The shipped files are
 * loaded through a log that must stay empty. Broken input is parsed from short strings, and the
 * same error list goes through parsing and then conversion, so it gathers the messages of both
 * steps.
 */
#include "platform/kit/KitTuning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentFile.h"
#include "platform/content/ContentPaths.h"
#include "platform/kit/EnemyAI.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Reflection.h"
#include "tests/support/Mentions.h"

namespace wb {
namespace {

TEST(KitTuning, ShippedFilesLoadWithoutComplaint) {
  Log log;
  auto weapons = KitTuning::loadWeapons(log);
  KitTuning::loadEnemy(log);
  KitTuning::loadPlayer(log);
  // The first line is read only when the check fails, so an empty log is never asked for its
  // front.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  ASSERT_EQ(weapons.size(), 7u);
  EXPECT_EQ(weapons[3].pellets, 9);  // the shotgun
  // Only the fallback never runs dry.
  for (std::size_t i = 0; i < weapons.size(); ++i) EXPECT_EQ(weapons[i].unlimitedReserve, i == 0);
}

// The built-in defaults stand for a value missing from the file, so they are the values it
// ships: a knob tuned in the file and not in code would change when its line is lost.
TEST(KitTuning, ShippedEnemyFileSetsEveryKnobToItsBuiltInDefault) {
  Log log;
  const EnemyTuning shipped = KitTuning::loadEnemy(log);
  const EnemyTuning defaults;
  // Knobs are paired by position: each() visits both objects in the same order, so k walks along
  // the defaults. The conversion to float lets knobs of different types share one list.
  std::vector<float> want;
  EnemyTuning::each(defaults, [&](const Bound&, auto knob) { want.push_back(float(knob)); });
  std::size_t k = 0;
  EnemyTuning::each(shipped, [&](const Bound& b, auto knob) {
    EXPECT_FLOAT_EQ(float(knob), want[k++]) << b.key;
  });
  // Comparing values cannot show a key that is absent from the file, because its default would
  // fill the gap and match. The file is therefore read again and asked for each key.
  std::string error;
  auto file = KeyValueFile::load(contentPath("kit_enemy.ini"), error);
  ASSERT_TRUE(file) << error;
  EnemyTuning::each(defaults,
                    [&](const Bound& b, auto) { EXPECT_TRUE(file->has(b.key)) << b.key; });
}

TEST(KitTuning, ShippedAimAssistFileIsTheBuiltInTuningAndAZoneMinAboveItsMaxIsRefused) {
  Log log;
  const AimAssistTuning shipped = KitTuning::loadAimAssist(log);
  std::vector<float> want;
  const AimAssistTuning defaults;
  AimAssistTuning::each(defaults, [&](const Bound&, auto knob) { want.push_back(knob); });
  std::size_t k = 0;
  AimAssistTuning::each(
      shipped, [&](const Bound& b, auto knob) { EXPECT_FLOAT_EQ(knob, want[k++]) << b.key; });
  EXPECT_TRUE(log.lines().empty());

  std::vector<std::string> errors;
  // 9 and 4 are refused as a pair, while 2 fails its own range. The total of two messages shows
  // that neither value is complained about twice.
  auto file = KeyValueFile::parse("minDegrees = 9\nmaxDegrees = 4\nlowFriction = 2\n",
                                  "kit_aim_assist.ini", errors);
  KitTuning::aimAssistFrom(file, errors);
  EXPECT_TRUE(mentions(errors, "`lowFriction` = 2 is outside 0 to 0.95"));
  EXPECT_TRUE(mentions(errors, "kit_aim_assist.ini:1: `minDegrees` = 9 is above maxDegrees = 4"));
  EXPECT_EQ(errors.size(), 2u);
}

// Every knob reaches scenarios under the name it has in the file.
TEST(KitTuning, EnemyAIRegistersEveryKnobOfItsTuning) {
  EnemyAI ai;
  Reflection r;
  ai.reflect(r);
  // Walks the tuning's own knobs, so a knob added there but not registered fails here under its
  // key.
  EnemyAITuning::each(ai.tuning, [&](const Bound& b, auto&) {
    bool found = false;
    for (const FieldEntry& f : r.fields()) found = found || f.name == b.key;
    EXPECT_TRUE(found) << b.key;
  });
}

TEST(KitTuning, OutOfRangeOrMalformedValuesKeepTheirDefaultsWithAMessage) {
  std::vector<std::string> errors;
  // One value out of range, one that is not a number and one good one. 250 must get through
  // although the two before it were refused.
  auto file = KeyValueFile::parse("accuracy = 1.5\nrunSpeed = fast\nhitPoints = 250\n",
                                  "kit_enemy.ini", errors);
  EnemyTuning t = KitTuning::enemyFrom(file, errors);
  EnemyTuning defaults;
  EXPECT_FLOAT_EQ(t.ai.accuracy, defaults.ai.accuracy);
  EXPECT_FLOAT_EQ(t.ai.runSpeed, defaults.ai.runSpeed);
  EXPECT_FLOAT_EQ(t.hitPoints, 250);
  EXPECT_TRUE(mentions(errors, "`accuracy` = 1.5 is outside 0 to 1; keeping 0.6"));
  EXPECT_TRUE(mentions(errors, "runSpeed"));
  EXPECT_EQ(errors.size(), 2u);
}

TEST(KitTuning, WeaponTableChecksItsRowsAndCells) {
  std::vector<std::string> errors;
  // Two rows instead of seven and no damage column. Among the cells, 0, "lots", "maybe" and 40 are
  // bad, and each must fall back alone.
  auto table = TableFile::parse(
      "name,magazineSize,maxReserveAmmo,fireRate,automatic,pellets\n"
      "Stub,0,unlimited,3,no,1\n"
      "Burst,20,lots,8,maybe,40\n",
      "kit_weapons.csv", errors);
  auto weapons = KitTuning::weaponsFrom(table, errors);
  auto defaults = KitTuning::defaultWeapons();
  ASSERT_EQ(weapons.size(), 7u);
  // The name is taken although the magazine size in the same row is refused. Messages count rows
  // from 1, so "row 1" is weapons[0].
  EXPECT_EQ(weapons[0].name, "Stub");
  EXPECT_EQ(weapons[0].magazineSize, defaults[0].magazineSize);
  EXPECT_EQ(weapons[1].magazineSize, 20);
  EXPECT_TRUE(weapons[0].unlimitedReserve);
  EXPECT_FALSE(weapons[1].unlimitedReserve);
  EXPECT_EQ(weapons[1].maxReserveAmmo, defaults[1].maxReserveAmmo);
  EXPECT_EQ(weapons[1].automatic, defaults[1].automatic);
  EXPECT_EQ(weapons[1].pellets, defaults[1].pellets);
  // Rows that the table lacks are filled from the defaults, so there are seven weapons whatever
  // its length.
  EXPECT_EQ(weapons[6].name, defaults[6].name);
  EXPECT_TRUE(mentions(errors, "wants 7 rows"));
  EXPECT_TRUE(mentions(errors, "kit_weapons.csv:1: missing column `damage`"));
  EXPECT_TRUE(mentions(errors, "row 1: `magazineSize` = 0 is outside 1 to 500"));
  EXPECT_TRUE(mentions(errors, "`automatic` wants yes or no"));
  EXPECT_TRUE(mentions(errors, "`pellets` = 40 is outside 1 to 32"));
  EXPECT_TRUE(mentions(errors, "maxReserveAmmo"));
}

}  // namespace
}  // namespace wb
