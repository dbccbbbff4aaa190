/*
 * Checks how a shop's six prices are read from key-value text and what replaces an entry that
 * cannot be used. Most cases pass text through pricesFrom and compare both the prices and the
 * messages; the last two go through load, which reports to a Log instead. A bad entry costs only
 * its own default, and the good entries beside it still count.
 */
#include "shop/ShopPrices.h"

#include <gtest/gtest.h>

#include "platform/content/ContentFile.h"
#include "platform/runtime/Log.h"
#include "tests/support/Mentions.h"

namespace wb {
namespace {

// The text is parsed under the list's own file name, so messages cite that file and a line. Parser
// messages go to a separate list and are dropped; errors receives only what from reports.
ShopPrices::Prices pricesFrom(const ShopPrices& list, const std::string& text,
                              std::vector<std::string>& errors) {
  std::vector<std::string> parseErrors;
  KeyValueFile file = KeyValueFile::parse(text, list.fileName, parseErrors);
  return list.from(file, errors);
}

TEST(WeaponPrices, ReadsOneValuePerWeapon) {
  std::vector<std::string> errors;
  auto prices = pricesFrom(
      kWeaponPrices,
      "weapon1 = 0\nweapon2 = 10\nweapon3 = 20\nweapon4 = 30\nweapon5 = 40\nweapon6 = 50\n",
      errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(prices, (std::array<int, 6>{0, 10, 20, 30, 40, 50}));
}

TEST(WeaponPrices, BadValuesAreReportedAndKeepTheirDefaults) {
  std::vector<std::string> errors;
  auto prices = pricesFrom(kWeaponPrices, "weapon2 = lots\nweapon3 = -5\nweapon4 = 7\n", errors);
  std::array<int, 6> want = kWeaponPrices.defaults;
  // Keys count from 1 and the array from 0, so weapon4 is entry 3.
  want[3] = 7;
  EXPECT_EQ(prices, want);
  // weapon1, weapon5 and weapon6 missing, weapon2 malformed, weapon3 negative.
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_TRUE(mentions(errors, "weapon2"));
  // weapon3 stands on the second line of the text, hence the 2 after the file name.
  EXPECT_TRUE(mentions(errors, "prices_weapons.ini:2: `weapon3` = -5 is outside 0 to 100000000"));
  EXPECT_TRUE(mentions(errors, "missing `weapon6`"));
}

TEST(VehiclePrices, NegativeOrMissingPricesKeepTheirDefaults) {
  std::vector<std::string> errors;
  const ShopPrices::Prices p = pricesFrom(
      kVehiclePrices,
      "vehicle1 = 0\nvehicle2 = -5\nvehicle3 = lots\nvehicle4 = 10\nvehicle5 = 20\n", errors);
  EXPECT_EQ(p[1], kVehiclePrices.defaults[1]);
  EXPECT_EQ(p[2], kVehiclePrices.defaults[2]);
  EXPECT_EQ(p[3], 10);
  EXPECT_EQ(p[5], kVehiclePrices.defaults[5]);
  EXPECT_TRUE(mentions(errors, "`vehicle2` = -5 is outside 0 to 100000000"));
  EXPECT_TRUE(mentions(errors, "`vehicle3` is not a whole number"));
  EXPECT_TRUE(mentions(errors, "missing `vehicle6`"));
}

TEST(WeaponPrices, ShippedListReadsWithoutAMessage) {
  Log log;
  const ShopPrices::Prices p = kWeaponPrices.load(log);
  // The streamed front() is evaluated only when the check fails, and then the log has a line to
  // show.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(p[0], 0);  // the starting weapon
  // Prices must rise strictly; two equal neighbours would fail.
  for (std::size_t k = 1; k < p.size(); ++k) EXPECT_GT(p[k], p[k - 1]);
}

TEST(ShopPrices, UnreadableFileKeepsTheDefaultsAndNamesTheShop) {
  const ShopPrices list{"no_such_prices.ini", "item", "test shop", {0, 1, 2, 3, 4, 5}};
  Log log;
  EXPECT_EQ(list.load(log), list.defaults);
  // An unreadable file gives one message in all, not one for each price.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("no_such_prices.ini"), std::string::npos);
  EXPECT_NE(log.lines()[0].find("the test shop keeps its default prices"), std::string::npos);
}

}  // namespace
}  // namespace wb
