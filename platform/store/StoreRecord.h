#pragma once

#include <string>
#include <vector>

#include "platform/store/StoreEntry.h"

namespace wb {

// The text form of a whole settings store, for storage that keeps named text records (the
// browser's): a header line with the format version, then one line per value,
//
//   wavebreak-progress 1
//   i TotalEarning 1350
//   s GameOver LevelComplete
//
// Keys and string values are written with every byte outside printable ASCII, the space and
// '%' as %XX, so any bytes survive and the record is plain ASCII. Each line stands alone: a
// damaged line costs its own value only.
class StoreRecord {
 public:
  static constexpr int kVersion = 1;

  struct Decoded {
    enum class Verdict {
      Readable,  // ours: `entries` holds every line that could be read, `unreadable` the rest
      Foreign,   // no header of ours: nothing in it can be trusted
      Newer,     // a later format this build does not read; `version` says which
    };
    Verdict verdict = Verdict::Readable;
    int version = 0;
    std::vector<StoreEntry> entries;
    // One "line N: why" per line that could not be read.
    std::vector<std::string> unreadable;
  };

  static std::string encode(const std::vector<StoreEntry>& entries);
  static Decoded decode(const std::string& text);
};

}  // namespace wb
