#pragma once

#include <array>
#include <vector>

namespace wb {

class Log;
class SceneObject;
class SettingsStore;
class TextLabel;

// The scene side both shops share: a carousel of items, each shown by an object with its spec
// panel and a second model, the arrows, the lock badge and buy button, the price label, and the
// owned flags and money in the store. Indices follow ShopRules; every object may be unset and is
// then skipped.
namespace shop {

// The store keys of the owned flags of indices 0 to 5.
using OwnedKeys = std::array<const char*, 6>;

// Shows the arrows arrowsFor gives for `number` in min..max.
void showArrows(SceneObject* left, SceneObject* right, int number, int min, int max);

// Switches the buy button and lock badge off, and on again when `locked`; returns `locked`.
bool showLock(SceneObject* buyButton, SceneObject* lockedImage, bool locked);

// Hides every item with its spec panel and model; shows item `n` with them.
void hideItems(const std::vector<SceneObject*>& items, const std::vector<SceneObject*>& specs,
               const std::vector<SceneObject*>& models);
void showItem(const std::vector<SceneObject*>& items, const std::vector<SceneObject*>& specs,
              const std::vector<SceneObject*>& models, int n);

// Writes the shown price of index `k` the way the money reads.
void showPrice(TextLabel* label, const std::vector<int>& shown, int k);

// One price per item in shop order becomes both the shown prices and the charged prices of
// indices 1 to 5.
void setPrices(const std::vector<int>& prices, std::vector<int>& shown,
               const std::array<int*, 5>& charged);

// Whether index `k` has an owned flag and it reads 0 (not owned yet).
bool ownedFlagReadsZero(SettingsStore& store, Log& log, const OwnedKeys& owned, int k);

// Buys index `k` when the money ("TotalEarning") covers its charged price: the money is taken
// and its owned flag set, together, so a crash never takes one without the other. Nothing
// changes otherwise.
void buy(SettingsStore& store, Log& log, const OwnedKeys& owned, int k, int chargedPrice);

}  // namespace shop
}  // namespace wb
