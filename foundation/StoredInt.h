#pragma once

#include <cstdint>
#include <string>

namespace wb {

class Log;
class SettingsStore;

// The sound values of one integer key. A file edited by hand, a downgrade or a damaged disk can
// leave any 32-bit value under a key; the game reads each key through storedInt() so that no
// reader ever sees a value its arithmetic or its tables cannot take.
struct StoredIntRange {
  std::int32_t min;
  std::int32_t max;
  // 0 is what a key never written reads; keys whose pages write their first value themselves
  // (the unlock counts) keep it so the page still sees a first opening.
  bool keepsZero = false;
};

// The range of `key`: counters and choices have bounds, flags and records take any value
// (0 or nonzero is all they mean).
StoredIntRange storedIntRange(const std::string& key);

// Reads `key`. A value outside its range is written back as the nearest sound value, with one
// log line naming the key, the value found and the value kept.
std::int32_t storedInt(SettingsStore& store, Log& log, const std::string& key);

}  // namespace wb
