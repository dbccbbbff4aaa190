#include "platform/store/SqliteSettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/store/LocalTimestamp.h"

namespace wb {

namespace {

namespace fs = std::filesystem;

// Stamped into the file header so that another program's SQLite file is told apart from ours.
constexpr std::int32_t kApplicationId = 0x5762726b;  // "Wbrk"
constexpr int kSchemaVersion = 1;
// A second copy of the game may hold the file for a moment; waiting a little beats failing.
constexpr int kBusyTimeoutMs = 2000;
// The exit status of a kill at a crash test's write point.
constexpr int kWritePointExitStatus = 9;

const char* kIntUpsert =
    "INSERT INTO ints(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
    "excluded.value";
const char* kStringUpsert =
    "INSERT INTO strings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
    "excluded.value";

const char* tableOf(StoreEntry::Kind kind) {
  return kind == StoreEntry::Kind::Int ? "ints" : "strings";
}

const char* kindName(StoreEntry::Kind kind) {
  return kind == StoreEntry::Kind::Int ? "int" : "string";
}

// The only result codes that say what the file holds is beyond use: it is no database, or a
// damaged one. Everything else (no access, no such place, busy, a full disk) says nothing about
// the saved progress in it, so such a file must be left alone.
bool meansBrokenFile(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Why an open failed: the system's reason when there is one ("Permission denied"), since
// SQLite's "unable to open database file" does not tell a player what to fix.
std::string openProblem(sqlite3* db, int rc) {
  if (const int error = db ? sqlite3_system_errno(db) : 0) return std::strerror(error);
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

bool readOnlyConnection(sqlite3* db) {
  return sqlite3_db_readonly(db, "main") == 1;
}

// Until a file is known to be ours, closing it must leave it exactly as found: no checkpoint
// of its WAL into it and no removal of the WAL file.
void leaveFileAsFound(sqlite3* db, bool on) {
  int flag = on ? 1 : 0;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (!text) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// Runs a query whose first row's first column is the answer. Returns the result code; on
// failure `problem` holds SQLite's own explanation.
int queryFirst(sqlite3* db, const char* sql, std::string& answer, std::string& problem) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      answer = columnText(stmt, 0);
      rc = SQLITE_OK;
    }
  }
  if (rc != SQLITE_OK) problem = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return rc;
}

bool present(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// The journal files SQLite keeps beside a database; they belong to it and move with it.
constexpr std::array<const char*, 3> kSideFiles = {"-wal", "-shm", "-journal"};

// True when a name, or a journal name built on it, is in use: renaming onto it would overwrite.
bool nameTaken(const std::string& name) {
  return present(name) || std::any_of(kSideFiles.begin(), kSideFiles.end(),
                                      [&](const char* suffix) { return present(name + suffix); });
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(const std::string& dataDir, LogFn log)
    : path_((fs::path(dataDir) / "progress.db").string()), reports_(std::move(log)) {
  openOrRecover();
}

SqliteSettingsStore::~SqliteSettingsStore() {
  if (!grouped_.empty()) commit(std::move(grouped_));
  closeFile();
}

std::int32_t SqliteSettingsStore::getInt(const std::string& key) const {
  return cache_.getInt(key);
}

void SqliteSettingsStore::setInt(const std::string& key, std::int32_t value) {
  cache_.setInt(key, value);
  written(StoreEntry::Kind::Int, key);
}

std::string SqliteSettingsStore::getString(const std::string& key) const {
  return cache_.getString(key);
}

void SqliteSettingsStore::setString(const std::string& key, const std::string& value) {
  cache_.setString(key, value);
  written(StoreEntry::Kind::String, key);
}

std::vector<StoreEntry> SqliteSettingsStore::entries() const {
  return cache_.entries();
}

void SqliteSettingsStore::beginWrites() {
  ++groupDepth_;
}

void SqliteSettingsStore::endWrites() {
  if (groupDepth_ == 0 || --groupDepth_ > 0) return;
  std::set<PendingKey> keys;
  keys.swap(grouped_);
  if (!keys.empty()) commit(std::move(keys));
}

void SqliteSettingsStore::reportNoticesTo(NoticeFn notice) {
  reports_.reportNoticesTo(std::move(notice));
}

void SqliteSettingsStore::exitAtWritePoint(int n) {
  exitAtWritePoint_ = n;
  writePoints_ = 0;
}

void SqliteSettingsStore::openOrRecover() {
  std::error_code ec;
  const fs::path dir = fs::path(path_).parent_path();
  if (!dir.empty()) fs::create_directories(dir, ec);
  if (ec) {
    reports_.keepInMemory(
        "cannot create the data directory " + dir.string() + " (" + ec.message() + ")",
        "the save folder cannot be created (" + ec.message() + ")");
    return;
  }
  lock_ = std::make_unique<DataDirLock>(dir.empty() ? "." : dir.string());
  if (lock_->state() == DataDirLock::State::TakenByAnother) {
    readSnapshot();
    reports_.keepInMemory("another copy of the game is using " + dir.string() + " (it holds " +
                              DataDirLock::kFileName +
                              "); its saved progress is read but nothing is written",
                          "another copy of the game is running on the same save");
    return;
  }
  std::string problem;
  Open result = openFile(present(path_), false, problem);
  if (result == Open::Ready && readOnlyConnection(db_)) {
    closeFile();
    reports_.keepInMemory(path_ + " is read-only; its saved progress is read",
                          "the save file is read-only");
    return;
  }
  if (result == Open::Ready) {
    if (lock_->state() == DataDirLock::State::Unavailable)
      reports_.say("no lock file (" + lock_->problem() +
                   "); a second copy of the game would go unnoticed");
    return;
  }
  closeFile();
  if (result == Open::Broken) {
    const std::string reason = problem;
    std::string movedTo;
    if (!moveAside(movedTo, problem)) {
      reports_.keepInMemory(path_ + " cannot be used (" + reason +
                                ") and could not be moved aside (" + problem +
                                "); it is left as it is",
                            "the save file is damaged and cannot be set aside");
      return;
    }
    reports_.say(path_ + " cannot be used (" + reason + "); moved it to " + movedTo +
                 " and started a fresh store");
    reports_.notify("The save file was damaged: it was set aside and a new save was started.");
    if (openFile(false, false, problem) == Open::Ready) return;
    closeFile();
  }
  reports_.keepInMemory("cannot use " + path_ + " (" + problem + "); it is left as it is",
                        "the save file cannot be used (" + problem + ")");
}

SqliteSettingsStore::Open SqliteSettingsStore::openFile(bool exists, bool readOnly,
                                                        std::string& problem) {
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  Open result = Open::Unavailable;
  if (rc != SQLITE_OK) {
    problem = openProblem(db_, rc);
    if (meansBrokenFile(rc)) result = Open::Broken;
  } else {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    leaveFileAsFound(db_, true);
    result = adoptFile(problem);
    if (result == Open::Ready && !readOnlyConnection(db_)) leaveFileAsFound(db_, false);
  }
  // Only a file that was there can be moved aside; a new one that fails is simply unusable.
  if (!exists && result == Open::Broken) result = Open::Unavailable;
  return result;
}

SqliteSettingsStore::Open SqliteSettingsStore::adoptFile(std::string& problem) {
  auto verdict = [](int rc) { return meansBrokenFile(rc) ? Open::Broken : Open::Unavailable; };
  std::string appId, version, objects;
  for (auto [sql, answer] :
       {std::pair{"PRAGMA application_id", &appId}, std::pair{"PRAGMA user_version", &version},
        std::pair{"SELECT count(*) FROM sqlite_schema", &objects}}) {
    int rc = queryFirst(db_, sql, *answer, problem);
    if (rc != SQLITE_OK) return verdict(rc);
  }
  const bool empty = appId == "0" && objects == "0";
  const bool readOnly = readOnlyConnection(db_);
  // An empty file read without write access holds nothing, and nothing can be made of it.
  if (empty && readOnly) return Open::Ready;
  if (!empty) {
    // A sound database that is not our store, or a store this build cannot read, may well be
    // worth something to its owner: it is left alone, never set aside.
    if (appId != std::to_string(kApplicationId)) {
      problem = "it is another program's database";
      return Open::Unavailable;
    }
    if (version != std::to_string(kSchemaVersion)) {
      problem = "it has store version " + version + ", this game reads version " +
                std::to_string(kSchemaVersion);
      return Open::Unavailable;
    }
    std::string check;
    int rc = queryFirst(db_, "PRAGMA quick_check", check, problem);
    if (rc != SQLITE_OK) return verdict(rc);
    if (check != "ok") {
      problem = "damaged: " + check;
      return Open::Broken;
    }
  }
  if (!readOnly) {
    if (!configureJournal()) {
      problem = sqlite3_errmsg(db_);
      return Open::Unavailable;
    }
    if (empty && !initialiseSchema(problem)) return Open::Unavailable;
    for (auto [sql, stmt] :
         {std::pair{kIntUpsert, &putInt_}, std::pair{kStringUpsert, &putString_}}) {
      int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
      if (rc != SQLITE_OK) {
        problem = std::string("malformed tables: ") + sqlite3_errmsg(db_);
        return verdict(rc);
      }
    }
  }
  int rc = SQLITE_OK;
  return loadValues(rc, problem) ? Open::Ready : verdict(rc);
}

bool SqliteSettingsStore::configureJournal() {
  // WAL with full sync makes each committed transaction durable on its own; a file system
  // without shared memory falls back to a rollback journal, which is just as durable.
  std::string mode, problem;
  if (queryFirst(db_, "PRAGMA journal_mode = WAL", mode, problem) != SQLITE_OK) return false;
  if (mode != "wal") reports_.say("WAL journal unavailable for " + path_ + ", using " + mode);
  return sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteSettingsStore::initialiseSchema(std::string& problem) {
  const std::string script =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
      "CREATE TABLE strings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
      "PRAGMA application_id = " +
      std::to_string(kApplicationId) + ";PRAGMA user_version = " + std::to_string(kSchemaVersion) +
      ";COMMIT;";
  if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  problem = sqlite3_errmsg(db_);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool SqliteSettingsStore::loadValues(int& rc, std::string& problem) {
  // Read aside and taken over whole, so a file that fails half way leaves nothing behind.
  MemorySettingsStore loaded;
  for (auto kind : {StoreEntry::Kind::Int, StoreEntry::Kind::String}) {
    const std::string sql = std::string("SELECT key, value FROM ") + tableOf(kind);
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      rc = SQLITE_OK;
      const std::string key = columnText(stmt, 0);
      if (kind == StoreEntry::Kind::String) {
        loaded.setString(key, columnText(stmt, 1));
        continue;
      }
      // A value edited in by hand may not fit; hold it at the bound rather than wrap.
      constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
      constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
      loaded.setInt(key, static_cast<std::int32_t>(
                             std::clamp<std::int64_t>(sqlite3_column_int64(stmt, 1), kMin, kMax)));
    }
    if (rc != SQLITE_DONE) problem = std::string("unreadable values: ") + sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return false;
  }
  cache_ = std::move(loaded);
  return true;
}

void SqliteSettingsStore::readSnapshot() {
  std::string problem;
  if (present(path_) && openFile(true, true, problem) != Open::Ready)
    reports_.say("the saved progress in " + path_ + " cannot be read (" + problem + ")");
  closeFile();
}

bool SqliteSettingsStore::moveAside(std::string& movedTo, std::string& problem) {
  const std::string base = path_ + ".broken-" + localTimestamp();
  std::string target = base;
  // Two breakages within one second must not overwrite the first one's files.
  for (int n = 2; nameTaken(target); ++n) target = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path_, target, ec);
  if (ec) {
    problem = ec.message();
    return false;
  }
  for (const char* suffix : kSideFiles) {
    if (!present(path_ + suffix)) continue;
    fs::rename(path_ + suffix, target + suffix, ec);
    // A journal left behind would be replayed into the fresh store, so this is a failure too.
    if (ec) {
      problem = "moved to " + target + " but " + path_ + suffix + " stayed: " + ec.message();
      return false;
    }
  }
  movedTo = target;
  return true;
}

void SqliteSettingsStore::closeFile() {
  sqlite3_finalize(putInt_);
  sqlite3_finalize(putString_);
  sqlite3_close_v2(db_);
  putInt_ = putString_ = nullptr;
  db_ = nullptr;
}

void SqliteSettingsStore::written(StoreEntry::Kind kind, const std::string& key) {
  if (!db_) return;
  if (groupDepth_ > 0) {
    grouped_.emplace(kind, key);
    return;
  }
  commit({{kind, key}});
}

void SqliteSettingsStore::commit(std::set<PendingKey> keys) {
  if (!db_) return;
  // Values that failed before go along: a later save must not leave them behind, nor split a
  // group that failed together.
  keys.insert(pending_.begin(), pending_.end());
  std::string error;
  if (writeTogether(keys, error)) {
    if (pending_.empty()) return;
    pending_.clear();
    reports_.say("saving works again; every value is stored in " + path_);
    reports_.notify("Progress is being saved again.");
    return;
  }
  const bool firstFailure = pending_.empty();
  for (const PendingKey& entry : keys)
    if (pending_.insert(entry).second)
      reports_.say(std::string("could not save ") + kindName(entry.first) + " \"" + entry.second +
                   "\" to " + path_ + " (" + error +
                   "); the value is kept for this run and saved with the next write that succeeds");
  if (firstFailure)
    reports_.notify("Progress could not be saved (" + error +
                    "); the game keeps it and tries again.");
}

bool SqliteSettingsStore::writeTogether(const std::set<PendingKey>& keys, std::string& error) {
  // One statement in autocommit mode is a transaction of its own.
  if (keys.size() == 1) {
    if (!writeValue(*keys.begin(), error)) return false;
    passWritePoint();
    return true;
  }
  if (!execute("BEGIN IMMEDIATE", error)) return false;
  passWritePoint();
  bool ok = true;
  for (auto it = keys.begin(); ok && it != keys.end(); ++it)
    if ((ok = writeValue(*it, error))) passWritePoint();
  if (ok && execute("COMMIT", error)) {
    passWritePoint();
    return true;
  }
  // A failed statement may already have ended the transaction.
  std::string ignored;
  if (!sqlite3_get_autocommit(db_)) execute("ROLLBACK", ignored);
  return false;
}

bool SqliteSettingsStore::writeValue(const PendingKey& entry, std::string& error) {
  const auto& [kind, key] = entry;
  sqlite3_stmt* stmt = kind == StoreEntry::Kind::Int ? putInt_ : putString_;
  const std::string text = kind == StoreEntry::Kind::String ? cache_.getString(key) : "";
  sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (kind == StoreEntry::Kind::Int)
    sqlite3_bind_int(stmt, 2, cache_.getInt(key));
  else
    sqlite3_bind_text64(stmt, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE;
}

bool SqliteSettingsStore::execute(const char* sql, std::string& error) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = sqlite3_errmsg(db_);
  return false;
}

void SqliteSettingsStore::passWritePoint() {
  if (exitAtWritePoint_ > 0 && ++writePoints_ == exitAtWritePoint_) _exit(kWritePointExitStatus);
}

}  // namespace wb
