#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/DataDirLock.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreReports.h"

struct sqlite3;
struct sqlite3_stmt;

namespace wb {

// The settings store of play: one SQLite file, `progress.db`, in the data directory (created
// when missing). Every write, or every group of writes kept together by beginWrites/endWrites,
// is one committed transaction in a WAL journal with full sync, so what has returned survives
// a crash or kill, and a group is found whole or not at all. Reads come from an in-memory copy
// loaded at open and never touch the disk.
//
// Nothing the player saved is ever deleted or overwritten by a fresh store. Only a file that
// SQLite finds not to be a database, or damaged, is renamed to
// `progress.db.broken-YYYYMMDD-HHMMSS` (with its journal files) and replaced by a fresh one.
// Any other file that cannot be used (unreadable, read-only, a directory or dangling link in
// its place, another program's database, a newer store version) is left exactly as it is:
// its values are read when they can be, and play goes on with changes kept in memory only.
// So does a second copy of the game on a directory that another copy holds (DataDirLock).
// A write that fails (full disk) is logged once per key, its value stays in memory, and it
// is saved together with the next write that succeeds. Each of these is also reported to the
// player through reportNoticesTo, once.
class SqliteSettingsStore : public SettingsStore {
 public:
  using LogFn = StoreReports::LogFn;

  SqliteSettingsStore(const std::string& dataDir, LogFn log);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  std::int32_t getInt(const std::string& key) const override;
  void setInt(const std::string& key, std::int32_t value) override;
  std::string getString(const std::string& key) const override;
  void setString(const std::string& key, const std::string& value) override;
  std::vector<StoreEntry> entries() const override;
  void beginWrites() override;
  void endWrites() override;
  void reportNoticesTo(NoticeFn notice) override;

  // False when no file is written and values last only for this run.
  bool persistent() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

  // For crash tests: ends the process with _exit(9), as a kill would, right after the nth
  // step that reaches the file from now on. Steps are a transaction's begin, each value
  // written and its commit (a lone write is one step). 0 turns it off.
  void exitAtWritePoint(int n);

 private:
  enum class Open { Ready, Broken, Unavailable };
  using PendingKey = std::pair<StoreEntry::Kind, std::string>;

  void openOrRecover();
  Open openFile(bool exists, bool readOnly, std::string& problem);
  Open adoptFile(std::string& problem);
  bool configureJournal();
  bool initialiseSchema(std::string& problem);
  bool loadValues(int& rc, std::string& problem);
  void readSnapshot();
  bool moveAside(std::string& movedTo, std::string& problem);
  void closeFile();

  void written(StoreEntry::Kind kind, const std::string& key);
  void commit(std::set<PendingKey> keys);
  bool writeTogether(const std::set<PendingKey>& keys, std::string& error);
  bool writeValue(const PendingKey& entry, std::string& error);
  bool execute(const char* sql, std::string& error);
  void passWritePoint();

  std::string path_;
  StoreReports reports_;
  MemorySettingsStore cache_;
  std::unique_ptr<DataDirLock> lock_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* putInt_ = nullptr;
  sqlite3_stmt* putString_ = nullptr;
  // Values whose last save failed; each was logged once and goes along with the next save.
  std::set<PendingKey> pending_;
  // Values written inside the open group, saved together when it ends.
  std::set<PendingKey> grouped_;
  int groupDepth_ = 0;
  int exitAtWritePoint_ = 0;
  int writePoints_ = 0;
};

}  // namespace wb
