// Behaviour every settings store back end shares. Each case runs on the memory store, on the
// SQLite store and the browser's record store, and on each of those two reopened between the
// writes and the reads, so a value that only lives in the cache fails the reopened runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/store/MemorySettingsStore.h"
#include "platform/store/RecordSettingsStore.h"
#include "platform/store/SqliteSettingsStore.h"
#include "tests/store/MapRecordStorage.h"
#include "tests/store/TempDir.h"

namespace wb {

// Readable failure messages for entry lists.
void PrintTo(const StoreEntry& e, std::ostream* os) {
  *os << '"' << e.key << "\" ";
  // Shows only the field that belongs to the kind, for example "Mode" int 2.
  if (e.kind == StoreEntry::Kind::Int)
    *os << "int " << e.intValue;
  else
    *os << "string \"" << e.stringValue << '"';
}

namespace {

// A Reopened entry builds the same store as its plain partner; the two differ only in what
// reopen() does.
enum class Backend { Memory, Sqlite, SqliteReopened, Record, RecordReopened };

class SettingsStoreContract : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override { open(); }
  // No contract case may make a store log anything. The message is evaluated only on failure, so
  // front() is never called on an empty list.
  void TearDown() override { EXPECT_TRUE(log_.empty()) << log_.front(); }

  void open() {
    // The old store has to close before the new one is built. Without this, make_unique would open
    // the second store while the first still held the same directory or records.
    store_.reset();
    auto log = [this](const std::string& line) { log_.push_back(line); };
    switch (GetParam()) {
      case Backend::Memory:
        store_ = std::make_unique<MemorySettingsStore>();
        break;
      case Backend::Sqlite:
      case Backend::SqliteReopened:
        store_ = std::make_unique<SqliteSettingsStore>(dir_.path(), log);
        break;
      case Backend::Record:
      case Backend::RecordReopened:
        // The storage object is new each time but the records behind it are shared, so values
        // written before a reopen can be found after it.
        store_ = std::make_unique<RecordSettingsStore>(std::make_unique<MapRecordStorage>(records_),
                                                       "wavebreak", log);
        break;
    }
  }
  // Between writing and reading: a no-op except for the back ends that must prove durability.
  void reopen() {
    if (GetParam() == Backend::SqliteReopened || GetParam() == Backend::RecordReopened) open();
  }
  // Fetch it again after reopen(), which destroys the store an earlier reference pointed to.
  SettingsStore& store() { return *store_; }

 private:
  // Members are destroyed in reverse order, so store_ goes first, while the directory, the records
  // and the log its callback writes to still exist. Keep it last.
  TempDir dir_;
  std::shared_ptr<MapRecords> records_ = std::make_shared<MapRecords>();
  std::vector<std::string> log_;
  std::unique_ptr<SettingsStore> store_;
};

TEST_P(SettingsStoreContract, NeverWrittenKeysReadZeroAndEmpty) {
  // Gives the store one real value, so the zero and empty results below come from a store that
  // holds data, and Level can be asked for as the wrong kind.
  store().setInt("Level", 3);
  reopen();
  EXPECT_EQ(store().getInt("TotalEarning"), 0);
  EXPECT_EQ(store().getString("GameOver"), "");
  // A key written as an int is still absent as a string, and the other way round.
  EXPECT_EQ(store().getString("Level"), "");
}

TEST_P(SettingsStoreContract, KeysMatchExactlyIncludingLetterCase) {
  store().setInt("RateUs", 1);
  store().setInt("Rateus", 7);
  reopen();
  EXPECT_EQ(store().getInt("RateUs"), 1);
  EXPECT_EQ(store().getInt("Rateus"), 7);
  // These near misses catch a store that ignores letter case, trims spaces or matches by prefix.
  for (const char* near : {"rateus", "RATEUS", "RateUs ", " RateUs", "RateU", ""})
    EXPECT_EQ(store().getInt(near), 0) << '"' << near << '"';
}

TEST_P(SettingsStoreContract, IntAndStringOfOneKeyAreSeparateValues) {
  // The value contains a space, which would be cut short by a store that splits its text at
  // spaces.
  store().setInt("1", 5);
  store().setString("1", "1 0");
  reopen();
  EXPECT_EQ(store().getInt("1"), 5);
  EXPECT_EQ(store().getString("1"), "1 0");
}

TEST_P(SettingsStoreContract, LastWriteWins) {
  store().setInt("texture", 2);
  store().setInt("texture", 4);
  store().setString("GameOver", "LevelFailed");
  store().setString("GameOver", "LevelComplete");
  reopen();
  EXPECT_EQ(store().getInt("texture"), 4);
  EXPECT_EQ(store().getString("GameOver"), "LevelComplete");
}

TEST_P(SettingsStoreContract, IntsKeepEveryThirtyTwoBitValue) {
  // The two limits catch a store that narrows the value or loses its sign on the way out and back.
  const std::map<std::string, std::int32_t> values = {
      {"Zero", 0},
      {"One", 1},
      {"MinusOne", -1},
      {"Max", std::numeric_limits<std::int32_t>::max()},
      {"Min", std::numeric_limits<std::int32_t>::min()}};
  for (const auto& [key, value] : values) store().setInt(key, value);
  reopen();
  for (const auto& [key, value] : values) EXPECT_EQ(store().getInt(key), value) << key;
}

TEST_P(SettingsStoreContract, StringsAndKeysKeepEveryByte) {
  // Keys and values that would break a store splicing them into SQL or cutting at a NUL.
  const std::vector<std::string> texts = {"",
                                          "LevelComplete",
                                          "it's \"quoted\"",
                                          "'); DROP TABLE strings; --",
                                          std::string("nul\0inside", 10),
                                          "\xc3\xbc\xe2\x82\xac multi-byte",
                                          std::string(70000, 'x')};
  // The added "!" makes each value differ from its key, and gives the empty key a value that
  // cannot be mistaken for the empty string of a missing one. The NUL text is built with its
  // length, 3 + 1 + 6 = 10, since a plain literal would end at the NUL.
  for (const std::string& text : texts) store().setString(text, text + "!");
  reopen();
  for (const std::string& text : texts)
    EXPECT_EQ(store().getString(text), text + "!") << "key of " << text.size() << " bytes";
}

TEST_P(SettingsStoreContract, EntriesListEveryValueSortedWithIntBeforeString) {
  store().setString("Mode", "two");
  store().setInt("Weapon1", 1);
  store().setInt("Mode", 2);
  store().setString("GameOver", "TimeUp");
  reopen();
  // Written in another order than listed here. Entries sort by key, and Mode, which holds both
  // kinds, lists its int first. The field a kind does not use stays 0 or empty, and the comparison
  // covers it too.
  const std::vector<StoreEntry> expected = {
      {"GameOver", StoreEntry::Kind::String, 0, "TimeUp"},
      {"Mode", StoreEntry::Kind::Int, 2, ""},
      {"Mode", StoreEntry::Kind::String, 0, "two"},
      {"Weapon1", StoreEntry::Kind::Int, 1, ""},
  };
  EXPECT_EQ(store().entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(Backends, SettingsStoreContract,
                         ::testing::Values(Backend::Memory, Backend::Sqlite,
                                           Backend::SqliteReopened, Backend::Record,
                                           Backend::RecordReopened),
                         [](const auto& test) {
                           // Turns the parameter into the test name's suffix, so a failure names
                           // its back end instead of an index. A new Backend needs a case here, in
                           // open() and in the list of values above.
                           switch (test.param) {
                             case Backend::Memory:
                               return "Memory";
                             case Backend::Sqlite:
                               return "Sqlite";
                             case Backend::SqliteReopened:
                               return "SqliteReopened";
                             case Backend::Record:
                               return "Record";
                             case Backend::RecordReopened:
                               return "RecordReopened";
                           }
                           // Reached only by a value outside the enumerators; without it the
                           // function could end without returning a name.
                           return "Unknown";
                         });

}  // namespace
}  // namespace wb
