/*
 * Checks how the six weapon prices are read from key-value text: good values are taken, while
 * missing, malformed or negative ones are reported and leave the default in place.
 */
#include "shop/WeaponPrices.h"

#include <gtest/gtest.h>

#include "platform/content/ContentFile.h"

namespace wb {
namespace {

// Parser messages are kept apart and dropped, so errors holds only what WeaponPrices::from
// reports.
std::array<int, 6> pricesFrom(const std::string& text, std::vector<std::string>& errors) {
  std::vector<std::string> parseErrors;
  KeyValueFile file = KeyValueFile::parse(text, "prices_weapons.ini", parseErrors);
  return WeaponPrices::from(file, errors);
}

TEST(WeaponPrices, ReadsOneValuePerWeapon) {
  std::vector<std::string> errors;
  auto prices = pricesFrom(
      "weapon1 = 0\nweapon2 = 10\nweapon3 = 20\nweapon4 = 30\nweapon5 = 40\nweapon6 = 50\n",
      errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(prices, (std::array<int, 6>{0, 10, 20, 30, 40, 50}));
}

TEST(WeaponPrices, BadValuesAreReportedAndKeepTheirDefaults) {
  std::vector<std::string> errors;
  auto prices = pricesFrom("weapon2 = lots\nweapon3 = -5\nweapon4 = 7\n", errors);
  std::array<int, 6> want = WeaponPrices::kDefaults;
  // weapon4 is entry 3, since keys count from 1; it is the only good value in the text.
  want[3] = 7;
  EXPECT_EQ(prices, want);
  // weapon1, weapon5 and weapon6 missing, weapon2 malformed, weapon3 negative.
  ASSERT_EQ(errors.size(), 5u);
  // True if at least one message contains the text, so neither order nor full wording is fixed.
  auto mentions = [&](const std::string& what) {
    for (const auto& e : errors)
      if (e.find(what) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(mentions("weapon2"));
  EXPECT_TRUE(mentions("weapon3 must be 0 or more"));
  EXPECT_TRUE(mentions("missing `weapon6`"));
}

}  // namespace
}  // namespace wb
