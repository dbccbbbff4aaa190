#pragma once

#include <cstdint>
#include <string>

namespace wb {

// One stored value as a debug listing shows it: the key, which of the two namespaces it lives
// in, and its value (only the field of its kind is meaningful).
struct StoreEntry {
  enum class Kind { Int, String };

  std::string key;
  Kind kind = Kind::Int;
  std::int32_t intValue = 0;
  std::string stringValue;

  bool operator==(const StoreEntry&) const = default;
};

}  // namespace wb
