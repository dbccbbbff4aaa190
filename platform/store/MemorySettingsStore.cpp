/*
 * Keeps ints and strings in two sorted maps, where setting a key replaces its value and reading a
 * missing one gives 0 or an empty string.
 */
#include "platform/store/MemorySettingsStore.h"

namespace wb {

std::int32_t MemorySettingsStore::getInt(const std::string& key) const {
  // Uses find because [] would insert the missing key and does not work on a const map.
  auto it = ints_.find(key);
  return it == ints_.end() ? 0 : it->second;
}

void MemorySettingsStore::setInt(const std::string& key, std::int32_t value) {
  ints_[key] = value;
}

std::string MemorySettingsStore::getString(const std::string& key) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? std::string() : it->second;
}

void MemorySettingsStore::setString(const std::string& key, const std::string& value) {
  strings_[key] = value;
}

std::vector<StoreEntry> MemorySettingsStore::entries() const {
  // Both maps are already sorted; merging them keeps the listing sorted without a second pass.
  std::vector<StoreEntry> out;
  out.reserve(ints_.size() + strings_.size());
  auto i = ints_.begin();
  auto s = strings_.begin();
  while (i != ints_.end() || s != strings_.end()) {
    // On equal keys the int goes first: ints a, c and strings a, b list as int a, string a, string
    // b, int c.
    if (s == strings_.end() || (i != ints_.end() && i->first <= s->first)) {
      out.push_back({i->first, StoreEntry::Kind::Int, i->second, {}});
      ++i;
    } else {
      out.push_back({s->first, StoreEntry::Kind::String, 0, s->second});
      ++s;
    }
  }
  return out;
}

}  // namespace wb
