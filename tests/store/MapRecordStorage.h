#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/RecordStorage.h"

namespace wb {

// Record storage in a map that outlives the store using it, so a test can reopen a store on
// the same records, look into them, and make the storage refuse or fill up as a browser does.
struct MapRecords {
  std::map<std::string, std::string> records;
  bool refused = false;  // storage turned off: every call fails
  bool full = false;     // writes fail as at the quota
  int writes = 0;        // successful writes and copies
};

class MapRecordStorage : public RecordStorage {
 public:
  explicit MapRecordStorage(std::shared_ptr<MapRecords> state) : state_(std::move(state)) {}

  bool available(std::string& problem) override { return !refusedFor(problem); }

  bool read(const std::string& name, std::optional<std::string>& text,
            std::string& problem) override {
    if (refusedFor(problem)) return false;
    auto it = state_->records.find(name);
    text = it == state_->records.end() ? std::nullopt : std::optional(it->second);
    return true;
  }

  bool write(const std::string& name, const std::string& text, std::string& problem) override {
    if (refusedFor(problem)) return false;
    if (state_->full) {
      problem = "the browser storage is full";
      return false;
    }
    state_->records[name] = text;
    ++state_->writes;
    return true;
  }

  bool copy(const std::string& from, const std::string& to, std::string& problem) override {
    std::optional<std::string> text;
    if (!read(from, text, problem)) return false;
    if (!text) {
      problem = "there is nothing to copy";
      return false;
    }
    return write(to, *text, problem);
  }

 private:
  bool refusedFor(std::string& problem) const {
    if (state_->refused) problem = "The operation is insecure.";
    return state_->refused;
  }

  std::shared_ptr<MapRecords> state_;
};

}  // namespace wb
