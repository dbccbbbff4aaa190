#pragma once

#include "platform/store/SettingsStore.h"

namespace wb {

// Keeps the writes made during its lifetime together, so a change of several keys (money and
// an owned flag, an earning and its outcome) is never found half made after a crash:
//
//   StoreTransaction purchase(store);
//   store.setInt("TotalEarning", left);
//   store.setInt("Weapon2", 1);
//
// Transactions nest; the outermost one commits when it ends.
class StoreTransaction {
 public:
  explicit StoreTransaction(SettingsStore& store) : store_(store) { store_.beginWrites(); }
  ~StoreTransaction() { store_.endWrites(); }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

 private:
  SettingsStore& store_;
};

}  // namespace wb
