#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/store/SettingsStore.h"

namespace wb {

// A settings store that lives only as long as the object: the back end of tests and scenarios,
// and the read cache of the file back end. Ints and strings are separate namespaces, so an int
// "X" and a string "X" are two values.
class MemorySettingsStore : public SettingsStore {
 public:
  std::int32_t getInt(const std::string& key) const override;
  void setInt(const std::string& key, std::int32_t value) override;
  std::string getString(const std::string& key) const override;
  void setString(const std::string& key, const std::string& value) override;
  std::vector<StoreEntry> entries() const override;

 private:
  std::map<std::string, std::int32_t> ints_;
  std::map<std::string, std::string> strings_;
};

}  // namespace wb
