#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/StoreEntry.h"

namespace wb {

// The persistent key-value store of the game's progress: 32-bit signed integers and strings
// under exact, case-sensitive keys. A key never written reads 0 or "". Writes are durable
// when they return (for the file back end); a write that cannot be stored is logged and the
// value is kept in memory so play goes on.
class SettingsStore {
 public:
  // One short sentence for the player about trouble with saving; the back end's own log line
  // carries the details.
  using NoticeFn = std::function<void(const std::string& notice)>;

  virtual ~SettingsStore() = default;

  virtual std::int32_t getInt(const std::string& key) const = 0;
  virtual void setInt(const std::string& key, std::int32_t value) = 0;
  virtual std::string getString(const std::string& key) const = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;

  // Every value written so far, sorted by key; an int sorts before a string of the same key.
  // For debug listings only: the game itself reads keys one by one.
  virtual std::vector<StoreEntry> entries() const = 0;

  // The writes between beginWrites and its endWrites are kept together: after a crash either
  // all of them are found or none. Pairs nest; only the outermost end commits. Reads see each
  // write at once. Callers use StoreTransaction, which pairs the calls.
  virtual void beginWrites() {}
  virtual void endWrites() {}

  // Trouble the player should hear of (nothing will be saved, a damaged file was set aside, a
  // save failed) goes to `notice`. Trouble met before a listener was set is handed over at once.
  virtual void reportNoticesTo(NoticeFn notice) { (void)notice; }
};

}  // namespace wb
