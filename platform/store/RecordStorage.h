#pragma once

#include <optional>
#include <string>

namespace wb {

// Storage of named text records where writing one record is atomic: it holds the old text or
// the new, never a mix. The browser's local storage is one (BrowserRecordStorage); tests use
// a map. Each call says what went wrong in `problem` when it fails.
class RecordStorage {
 public:
  virtual ~RecordStorage() = default;

  // False when the storage cannot be used at all (turned off, refused to this page).
  virtual bool available(std::string& problem) = 0;
  // The record's text, or nullopt in `text` when there is no such record.
  virtual bool read(const std::string& name, std::optional<std::string>& text,
                    std::string& problem) = 0;
  // Replaces the record (or makes it); fails when the storage is full or refuses.
  virtual bool write(const std::string& name, const std::string& text, std::string& problem) = 0;
  // Makes `to` an exact copy of `from`, in the storage's own terms (not every text it can hold
  // survives a round trip through ours).
  virtual bool copy(const std::string& from, const std::string& to, std::string& problem) = 0;
};

}  // namespace wb
