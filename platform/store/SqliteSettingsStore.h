#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/MemorySettingsStore.h"
#include "platform/store/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace wb {

// The settings store of play: one SQLite file, `progress.db`, in the data directory (created
// when missing). Every write is its own committed transaction in a WAL journal with full sync,
// so a write that has returned survives a crash or kill. Reads come from an in-memory copy
// loaded at open and never touch the disk.
//
// Nothing the player saved is ever deleted. A file that cannot be opened, is damaged, or belongs
// to another program is renamed to `progress.db.broken-YYYYMMDD-HHMMSS` (with its journal files)
// and play continues on a fresh file; when no file can be used at all the store runs on memory.
// A write that fails (full disk, read-only file) is logged once per key, its value stays in
// memory, and it is saved with the next write that succeeds.
class SqliteSettingsStore : public SettingsStore {
 public:
  using LogFn = std::function<void(const std::string&)>;

  SqliteSettingsStore(const std::string& dataDir, LogFn log);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  std::int32_t getInt(const std::string& key) const override;
  void setInt(const std::string& key, std::int32_t value) override;
  std::string getString(const std::string& key) const override;
  void setString(const std::string& key, const std::string& value) override;
  std::vector<StoreEntry> entries() const override;

  // False when no file could be used and values last only for this run.
  bool persistent() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

 private:
  enum class Open { Ready, Broken, Unavailable };
  using PendingKey = std::pair<StoreEntry::Kind, std::string>;

  void openOrRecover();
  Open openFile(bool exists, std::string& problem);
  Open adoptFile(std::string& problem);
  bool configureJournal();
  bool initialiseSchema(std::string& problem);
  bool loadValues(std::string& problem);
  bool moveAside(std::string& movedTo, std::string& problem);
  void closeFile();

  void save(StoreEntry::Kind kind, const std::string& key);
  bool writeValue(StoreEntry::Kind kind, const std::string& key, std::string& error);
  void retryPending();
  void say(const std::string& line) const;

  std::string path_;
  LogFn log_;
  MemorySettingsStore cache_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* putInt_ = nullptr;
  sqlite3_stmt* putString_ = nullptr;
  // Values whose last write failed; each was logged once and is retried after a good write.
  std::set<PendingKey> pending_;
};

}  // namespace wb
