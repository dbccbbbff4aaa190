/*
 * Stateless helpers that put a shop's state on screen and carry out a purchase. The caller keeps
 * the index, lists and prices and passes them in on each call. To change items it calls hideItems
 * and then showItem, since showItem switches nothing off.
 */
#include "shop/ShopDisplay.h"

#include "foundation/SceneChecks.h"
#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTransaction.h"
#include "platform/ui/TextLabel.h"
#include "shop/ShopRules.h"

namespace wb::shop {

void showArrows(SceneObject* left, SceneObject* right, int number, int min, int max) {
  Arrows a = arrowsFor(number, min, max);
  setActiveIfSet(right, a.right);
  setActiveIfSet(left, a.left);
}

bool showLock(SceneObject* buyButton, SceneObject* lockedImage, bool locked) {
  setActiveIfSet(buyButton, false);
  setActiveIfSet(lockedImage, false);
  if (locked) {
    setActiveIfSet(buyButton, true);
    setActiveIfSet(lockedImage, true);
  }
  // Handed back so the caller can set and store the lock state in one step.
  return locked;
}

void hideItems(const std::vector<SceneObject*>& items, const std::vector<SceneObject*>& specs,
               const std::vector<SceneObject*>& models) {
  // The loop follows `items`, so entries of the other two lists beyond its length are left as they
  // are.
  for (std::size_t j = 0; j < items.size(); ++j) {
    setActiveIfSet(items[j], false);
    if (j < specs.size()) setActiveIfSet(specs[j], false);
    if (j < models.size()) setActiveIfSet(models[j], false);
  }
}

void showItem(const std::vector<SceneObject*>& items, const std::vector<SceneObject*>& specs,
              const std::vector<SceneObject*>& models, int n) {
  if (n < 0) return;
  const auto k = static_cast<std::size_t>(n);
  if (k < specs.size()) setActiveIfSet(specs[k], true);
  if (k < items.size()) setActiveIfSet(items[k], true);
  if (k < models.size()) setActiveIfSet(models[k], true);
}

void showPrice(TextLabel* label, const std::vector<int>& shown, int k) {
  // An index without a price leaves the label's text unchanged.
  if (label && k >= 0 && static_cast<std::size_t>(k) < shown.size())
    label->text = moneyPerFrame(shown[static_cast<std::size_t>(k)]);
}

void setPrices(const std::vector<int>& prices, std::vector<int>& shown,
               const std::array<int*, 5>& charged) {
  shown = prices;
  // Prices {0, 100, 250} write 100 and 250 through the first two pointers, which must not be null;
  // the first price is only shown.
  for (std::size_t k = 1; k < prices.size() && k <= charged.size(); ++k)
    *charged[k - 1] = prices[k];
}

bool ownedFlagReadsZero(SettingsStore& store, Log& log, const OwnedKeys& owned, int k) {
  // hasOwnedFlag goes first because it guards the array access.
  return hasOwnedFlag(k) && storedInt(store, log, owned[static_cast<std::size_t>(k)]) == 0;
}

void buy(SettingsStore& store, Log& log, const OwnedKeys& owned, int k, int chargedPrice) {
  // The new balance is worked out before the transaction opens, so a refused purchase writes
  // nothing.
  if (auto left = moneyAfterPurchase(k, storedInt(store, log, keys::kTotalEarning), chargedPrice)) {
    StoreTransaction purchase(store);
    store.setInt(keys::kTotalEarning, *left);
    store.setInt(owned[static_cast<std::size_t>(k)], 1);
  }
}

}  // namespace wb::shop
