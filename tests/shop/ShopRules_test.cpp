/*
 * Pins down the shop's decisions as plain functions of index, money and price, with no engine or
 * scene. Indices 1 to 5 can be bought; index 0 and anything outside the range is refused or priced
 * at 0.
 */
#include "shop/ShopRules.h"

#include <gtest/gtest.h>

namespace wb {
namespace {

// In the last case the number equals both ends. The upper end decides, so left shows and right
// hides.
TEST(ShopRules, ArrowsApplyTheThreeTestsInTurn) {
  struct Case {
    int number, min, max;
    bool left, right;
  } cases[] = {{0, 0, 5, false, true},
               {2, 0, 5, true, true},
               {5, 0, 5, true, false},
               {0, 0, 0, true, false}};
  for (const Case& c : cases) {
    auto a = shop::arrowsFor(c.number, c.min, c.max);
    EXPECT_EQ(a.left, c.left) << c.number << " in " << c.min << ".." << c.max;
    EXPECT_EQ(a.right, c.right) << c.number << " in " << c.min << ".." << c.max;
  }
}

TEST(ShopRules, OnlyIndicesOneToFiveAreForSale) {
  EXPECT_FALSE(shop::offersBuyDialog(0, 100, 0, false));
  EXPECT_FALSE(shop::offersBuyDialog(6, 100, 0, false));
  // Index and money would both allow this purchase, so only the final true turns it down.
  EXPECT_FALSE(shop::offersBuyDialog(3, 100, 50, true));
  EXPECT_EQ(shop::moneyAfterPurchase(6, 100, 0), std::nullopt);
  // Exactly enough money buys and leaves 0, which is a completed purchase, unlike nullopt.
  EXPECT_EQ(shop::moneyAfterPurchase(5, 100, 100), 0);
  EXPECT_EQ(shop::moneyAfterPurchase(5, 99, 100), std::nullopt);
}

TEST(ShopRules, OnlyIndicesOneToFiveHaveAChargedPrice) {
  const std::array<int, 5> forSale{10, 20, 30, 40, 50};
  // The array starts at index 1's price, so index k reads entry k - 1.
  EXPECT_EQ(shop::chargedPriceOf(1, forSale), 10);
  EXPECT_EQ(shop::chargedPriceOf(5, forSale), 50);
  for (int k : {-1, 0, 6}) EXPECT_EQ(shop::chargedPriceOf(k, forSale), 0) << k;
}

}  // namespace
}  // namespace wb
