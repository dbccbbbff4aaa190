/*
 * Shared shop arithmetic without any state: the answers come from the arguments alone.
 * chargedPriceOf, offersBuyDialog and moneyAfterPurchase all ask isForSale first, so they agree on
 * which indices money can buy.
 */
#include "shop/ShopRules.h"

#include "platform/store/SaturatingAdd.h"

namespace wb::shop {

Arrows arrowsFor(int number, int min, int max) {
  Arrows a;
  if (number != min && number != max) a.right = a.left = true;
  if (number == min) a.left = false, a.right = true;
  if (number == max) a.right = false, a.left = true;
  return a;
}

int stepLeft(int index, int count) {
  int next = index - 1;
  // With 6 items, a step left from 0 gives -1 and lands on 5.
  return next < 0 ? count - 1 : next;
}

int stepRight(int index, int count) {
  int next = index + 1;
  return next >= count ? 0 : next;
}

bool hasOwnedFlag(int k) {
  return k >= 0 && k < kOwnedFlagCount;
}

bool isForSale(int k) {
  return k >= 1 && k < kOwnedFlagCount;
}

int chargedPriceOf(int k, const std::array<int, 5>& forSale) {
  // forSale has no entry for index 0, hence the shift by one: index 3 reads forSale[2].
  return isForSale(k) ? forSale[static_cast<std::size_t>(k - 1)] : 0;
}

bool offersBuyDialog(int k, int money, int chargedPrice, bool owned) {
  return isForSale(k) && money >= chargedPrice && !owned;
}

std::optional<int> moneyAfterPurchase(int k, int money, int chargedPrice) {
  // Exactly enough passes: 1000 against a price of 1000 leaves 0.
  if (!isForSale(k) || money < chargedPrice) return std::nullopt;
  // A negative price from bad data would raise the money; it stays within the 32-bit range.
  return saturatingAdd(money, -static_cast<std::int64_t>(chargedPrice));
}

std::string moneyPerFrame(int money) {
  return std::to_string(money) + "$";
}

std::string moneyOnOpen(int money) {
  return " $ " + std::to_string(money);
}

std::string moneyAfterBuy(int money) {
  return " " + std::to_string(money) + " $";
}

}  // namespace wb::shop
