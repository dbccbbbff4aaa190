#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/MemorySettingsStore.h"
#include "platform/store/RecordStorage.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreReports.h"

namespace wb {

// The settings store of the browser build: the whole store is one text record,
// "NAMESPACE/progress" (StoreRecord's format), in storage whose record writes are atomic and
// synchronous. Every write, or every group of writes kept together by beginWrites/endWrites,
// rewrites the record with one call, so what has returned is stored and a group is found
// whole or not at all. Reads come from an in-memory copy loaded at open.
//
// Nothing saved is ever deleted. A record that is not ours, or holds lines that cannot be
// read, is first copied to "NAMESPACE/progress.broken-YYYYMMDD-HHMMSS"; then the readable
// values are kept and the record is rewritten without the rest. A record of a newer format is
// left as it is. When the storage is refused, a record cannot be set aside, or another copy of
// the game (another tab) has written the record since this one read it, play goes on in memory
// only. A write that fails (storage full) keeps its value in memory, to be saved with the next
// write that succeeds. Each of these is logged and reported to the player once.
class RecordSettingsStore : public SettingsStore {
 public:
  RecordSettingsStore(std::unique_ptr<RecordStorage> storage, const std::string& nameSpace,
                      StoreReports::LogFn log);

  std::int32_t getInt(const std::string& key) const override;
  void setInt(const std::string& key, std::int32_t value) override;
  std::string getString(const std::string& key) const override;
  void setString(const std::string& key, const std::string& value) override;
  std::vector<StoreEntry> entries() const override;
  void beginWrites() override;
  void endWrites() override;
  void reportNoticesTo(NoticeFn notice) override;

  // False when nothing is written and values last only for this run.
  bool persistent() const { return persistent_; }
  const std::string& recordName() const { return name_; }

 private:
  void open();
  void adopt(const std::string& text);
  bool setAside(std::string& movedTo, std::string& problem);
  void written();
  void save();

  std::unique_ptr<RecordStorage> storage_;
  std::string name_;
  StoreReports reports_;
  MemorySettingsStore cache_;
  bool persistent_ = false;
  // The record as this copy last read or wrote it; a different one means another copy wrote.
  std::optional<std::string> known_;
  bool failing_ = false;
  bool groupWritten_ = false;
  int groupDepth_ = 0;
};

}  // namespace wb
