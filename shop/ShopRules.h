#pragma once

#include <array>
#include <optional>
#include <string>

namespace wb {

// The rules the weapon and the vehicle shop share, as plain functions of a shop's state, so a
// table test can drive them. Indices are 0-based shop indices; index 0 is always owned and has
// no charged price, indices 1 to 5 have an owned flag and a charged price, indices 6 and above
// count as owned.
namespace shop {

inline constexpr int kOwnedFlagCount = 6;

// Which carousel arrows show for `number` in min..max: the three tests apply one after
// another, so with min == max the left arrow ends shown and the right one hidden.
struct Arrows {
  bool left = false;
  bool right = false;
};
Arrows arrowsFor(int number, int min, int max);

// The index after one step left or right through `count` items, wrapping at both ends.
int stepLeft(int index, int count);
int stepRight(int index, int count);

// Whether index `k` has an owned flag (0..5) and whether it is bought with money (1..5).
bool hasOwnedFlag(int k);
bool isForSale(int k);

// The price charged for index `k`: forSale[k - 1] for indices 1 to 5, 0 for any other.
int chargedPriceOf(int k, const std::array<int, 5>& forSale);

// Next on a locked item offers the buy dialog when it is for sale, not yet owned and the
// money covers its charged price; otherwise the not-enough-money dialog. Exactly enough money
// buys it, as the purchase itself allows.
bool offersBuyDialog(int k, int money, int chargedPrice, bool owned);

// The money left after buying index `k`, or nothing when it cannot be bought.
std::optional<int> moneyAfterPurchase(int k, int money, int chargedPrice);

// Labels: the money as refreshed every frame ("1200$"), as written when the shop opens
// (" $ 1200") and after a purchase (" 1200 $"); a price reads like the per-frame money.
std::string moneyPerFrame(int money);
std::string moneyOnOpen(int money);
std::string moneyAfterBuy(int money);

}  // namespace shop
}  // namespace wb
