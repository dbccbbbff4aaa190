#include "platform/store/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

namespace wb {

namespace {

namespace fs = std::filesystem;

// Stamped into the file header so that another program's SQLite file is told apart from ours.
constexpr std::int32_t kApplicationId = 0x5762726b;  // "Wbrk"
constexpr int kSchemaVersion = 1;
// A second copy of the game may hold the file for a moment; waiting a little beats failing.
constexpr int kBusyTimeoutMs = 2000;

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

// Result codes that say the file itself is unusable, as opposed to a passing condition (busy,
// out of memory, an I/O hiccup) that says nothing about what the file holds.
bool meansBrokenFile(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN;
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

std::string timestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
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
    : path_((fs::path(dataDir) / "progress.db").string()), log_(std::move(log)) {
  openOrRecover();
}

SqliteSettingsStore::~SqliteSettingsStore() {
  closeFile();
}

std::int32_t SqliteSettingsStore::getInt(const std::string& key) const {
  return cache_.getInt(key);
}

void SqliteSettingsStore::setInt(const std::string& key, std::int32_t value) {
  cache_.setInt(key, value);
  save(StoreEntry::Kind::Int, key);
}

std::string SqliteSettingsStore::getString(const std::string& key) const {
  return cache_.getString(key);
}

void SqliteSettingsStore::setString(const std::string& key, const std::string& value) {
  cache_.setString(key, value);
  save(StoreEntry::Kind::String, key);
}

std::vector<StoreEntry> SqliteSettingsStore::entries() const {
  return cache_.entries();
}

void SqliteSettingsStore::openOrRecover() {
  std::error_code ec;
  const fs::path dir = fs::path(path_).parent_path();
  if (!dir.empty()) fs::create_directories(dir, ec);
  if (ec) {
    say("cannot create the data directory " + dir.string() + " (" + ec.message() +
        "); progress is kept in memory for this run only");
    return;
  }
  std::string problem;
  Open result = openFile(present(path_), problem);
  if (result == Open::Ready) return;
  closeFile();
  if (result == Open::Broken) {
    const std::string reason = problem;
    std::string movedTo;
    if (!moveAside(movedTo, problem)) {
      say(path_ + " cannot be used (" + reason + ") and could not be moved aside (" + problem +
          "); it is left as it is and progress is kept in memory for this run only");
      return;
    }
    say(path_ + " cannot be used (" + reason + "); moved it to " + movedTo +
        " and started a fresh store");
    if (openFile(false, problem) == Open::Ready) return;
    closeFile();
  }
  say("cannot use " + path_ + " (" + problem + "); progress is kept in memory for this run only");
}

SqliteSettingsStore::Open SqliteSettingsStore::openFile(bool exists, std::string& problem) {
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Open result = Open::Unavailable;
  if (rc != SQLITE_OK) {
    problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (meansBrokenFile(rc)) result = Open::Broken;
  } else {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    leaveFileAsFound(db_, true);
    result = adoptFile(problem);
    if (result == Open::Ready) leaveFileAsFound(db_, false);
  }
  // Only a file that was there can be moved aside; a new one that fails is simply unusable.
  if (!exists && result == Open::Broken) result = Open::Unavailable;
  return result;
}

SqliteSettingsStore::Open SqliteSettingsStore::adoptFile(std::string& problem) {
  std::string appId, version, objects;
  for (auto [sql, answer] :
       {std::pair{"PRAGMA application_id", &appId}, std::pair{"PRAGMA user_version", &version},
        std::pair{"SELECT count(*) FROM sqlite_schema", &objects}}) {
    int rc = queryFirst(db_, sql, *answer, problem);
    if (rc != SQLITE_OK) return meansBrokenFile(rc) ? Open::Broken : Open::Unavailable;
  }
  const bool empty = appId == "0" && objects == "0";
  if (!empty) {
    if (appId != std::to_string(kApplicationId)) {
      problem = "an SQLite database of another program";
      return Open::Broken;
    }
    if (version != std::to_string(kSchemaVersion)) {
      problem = "unknown store version " + version;
      return Open::Broken;
    }
    std::string check;
    int rc = queryFirst(db_, "PRAGMA quick_check", check, problem);
    if (rc != SQLITE_OK) return meansBrokenFile(rc) ? Open::Broken : Open::Unavailable;
    if (check != "ok") {
      problem = "damaged: " + check;
      return Open::Broken;
    }
  }
  // A read-only file is still read; its writes fail one by one and are logged then.
  const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
  if (!readOnly && !configureJournal()) {
    problem = sqlite3_errmsg(db_);
    return Open::Unavailable;
  }
  if (empty && !initialiseSchema(problem)) return Open::Unavailable;
  if (sqlite3_prepare_v3(db_, kIntUpsert, -1, SQLITE_PREPARE_PERSISTENT, &putInt_, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v3(db_, kStringUpsert, -1, SQLITE_PREPARE_PERSISTENT, &putString_, nullptr) !=
          SQLITE_OK) {
    problem = std::string("malformed tables: ") + sqlite3_errmsg(db_);
    return Open::Broken;
  }
  return loadValues(problem) ? Open::Ready : Open::Broken;
}

bool SqliteSettingsStore::configureJournal() {
  // WAL with full sync makes each autocommitted write durable on its own; a file system
  // without shared memory falls back to a rollback journal, which is just as durable.
  std::string mode, problem;
  if (queryFirst(db_, "PRAGMA journal_mode = WAL", mode, problem) != SQLITE_OK) return false;
  if (mode != "wal") say("WAL journal unavailable for " + path_ + ", using " + mode);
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

bool SqliteSettingsStore::loadValues(std::string& problem) {
  for (auto kind : {StoreEntry::Kind::Int, StoreEntry::Kind::String}) {
    const std::string sql = std::string("SELECT key, value FROM ") + tableOf(kind);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      rc = SQLITE_OK;
      const std::string key = columnText(stmt, 0);
      if (kind == StoreEntry::Kind::String) {
        cache_.setString(key, columnText(stmt, 1));
        continue;
      }
      // A value edited in by hand may not fit; hold it at the bound rather than wrap.
      constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
      constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
      cache_.setInt(key, static_cast<std::int32_t>(
                             std::clamp<std::int64_t>(sqlite3_column_int64(stmt, 1), kMin, kMax)));
    }
    if (rc != SQLITE_DONE) problem = std::string("unreadable values: ") + sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return false;
  }
  return true;
}

bool SqliteSettingsStore::moveAside(std::string& movedTo, std::string& problem) {
  const std::string base = path_ + ".broken-" + timestamp();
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

void SqliteSettingsStore::save(StoreEntry::Kind kind, const std::string& key) {
  if (!db_) return;
  std::string error;
  if (writeValue(kind, key, error)) {
    pending_.erase({kind, key});
    retryPending();
    return;
  }
  if (pending_.emplace(kind, key).second)
    say(std::string("could not save ") + kindName(kind) + " \"" + key + "\" to " + path_ + " (" +
        error + "); the value is kept for this run and saved with the next write that succeeds");
}

bool SqliteSettingsStore::writeValue(StoreEntry::Kind kind, const std::string& key,
                                     std::string& error) {
  // One statement in autocommit mode is one transaction: committed and synced when step returns.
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

void SqliteSettingsStore::retryPending() {
  if (pending_.empty()) return;
  std::string error;
  for (auto it = pending_.begin(); it != pending_.end();)
    it = writeValue(it->first, it->second, error) ? pending_.erase(it) : std::next(it);
  if (pending_.empty()) say("saving works again; every value is stored in " + path_);
}

void SqliteSettingsStore::say(const std::string& line) const {
  if (log_) log_("progress store: " + line);
}

}  // namespace wb
