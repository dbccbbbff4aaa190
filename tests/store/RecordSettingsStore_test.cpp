// The browser store's own duties beyond the shared contract: a group of writes is one record
// write, damaged records are copied aside before anything is dropped, a newer record is left
// alone, refused or full storage and a second copy of the game play on in memory, with one
// notice for the player each time.
#include "platform/store/RecordSettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/store/StoreRecord.h"
#include "platform/store/StoreTransaction.h"
#include "tests/store/MapRecordStorage.h"

namespace wb {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// What open() names the record when no namespace is given: the namespace, then "/progress". The
// same rule turns "slot1" into "slot1/progress".
constexpr const char* kRecord = "wavebreak/progress";

class RecordStoreTest : public ::testing::Test {
 protected:
  // Each call builds a new store over the same state_, so a call acts as a restart, or as a second
  // running copy while an earlier store is still held. The notice callback is attached only after
  // construction, yet tests expect notices about the opening itself, so the store has to keep
  // those until someone listens. Both callbacks capture the fixture, so no store may outlive it.
  std::unique_ptr<RecordSettingsStore> open(const std::string& nameSpace = "wavebreak") {
    auto store = std::make_unique<RecordSettingsStore>(
        std::make_unique<MapRecordStorage>(state_), nameSpace,
        [this](const std::string& line) { log_.push_back(line); });
    store->reportNoticesTo([this](const std::string& notice) { notices_.push_back(notice); });
    return store;
  }

  // Indexing adds an empty record when the name is missing, so a test that expects no records must
  // look at state_->records directly.
  std::string& record(const std::string& name = kRecord) { return state_->records[name]; }

  // Every record set aside from `kRecord`, by name.
  std::vector<std::string> setAside() const {
    std::vector<std::string> names;
    for (const auto& [name, text] : state_->records)
      if (name.starts_with(std::string(kRecord) + ".broken-")) names.push_back(name);
    return names;
  }

  // Stands in for the browser's storage and outlives every store. Tests steer it through `full`
  // and `refused` and count what arrives through `writes`.
  std::shared_ptr<MapRecords> state_ = std::make_shared<MapRecords>();
  std::vector<std::string> log_;
  std::vector<std::string> notices_;
};

TEST_F(RecordStoreTest, NamespacesKeepSeparateRecordsAndAFreshOneWritesNothingUntilAsked) {
  auto slot = open("slot1");
  EXPECT_TRUE(slot->persistent());
  EXPECT_EQ(slot->recordName(), "slot1/progress");
  EXPECT_TRUE(state_->records.empty());
  slot->setInt("TotalEarning", 70);
  auto main = open();
  EXPECT_EQ(main->getInt("TotalEarning"), 0);
  // The first slot store is still alive here. Opening and reading beside it raises no notice, as
  // the empty lists below confirm; only a write makes two copies conflict.
  EXPECT_EQ(open("slot1")->getInt("TotalEarning"), 70);
  EXPECT_THAT(log_, IsEmpty());
  EXPECT_THAT(notices_, IsEmpty());
}

TEST_F(RecordStoreTest, AGroupOfWritesIsOneRecordWriteAtTheOutermostEnd) {
  auto store = open();
  {
    StoreTransaction purchase(*store);
    store->setInt("TotalEarning", 150);
    {
      // The end of this inner group must not write: the count is still 0 after it, and the outer
      // end then saves all three values in one write.
      StoreTransaction inner(*store);
      store->setInt("Weapon2", 1);
    }
    EXPECT_EQ(store->getInt("Weapon2"), 1) << "reads see a write at once";
    EXPECT_EQ(state_->writes, 0) << "nothing reaches the storage before the group ends";
    store->setString("GameOver", "LevelComplete");
  }
  EXPECT_EQ(state_->writes, 1);
  auto reopened = open();
  EXPECT_EQ(reopened->getInt("TotalEarning"), 150);
  EXPECT_EQ(reopened->getInt("Weapon2"), 1);
  EXPECT_EQ(reopened->getString("GameOver"), "LevelComplete");
  // A group with no writes writes nothing.
  { StoreTransaction idle(*reopened); }
  EXPECT_EQ(state_->writes, 1);
}

TEST_F(RecordStoreTest, ARecordThatIsNotOursIsCopiedAsideAndAFreshStoreStarts) {
  // There is no header line, so the 900 must not be salvaged even though a key and a number can be
  // made out; the fresh store reads 0.
  const std::string junk = "{\"TotalEarning\": 900}";
  record() = junk;
  auto store = open();
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->getInt("TotalEarning"), 0);
  ASSERT_THAT(setAside(), SizeIs(1));
  EXPECT_EQ(record(setAside()[0]), junk);
  EXPECT_EQ(record(), StoreRecord::encode({})) << "rewritten at once, so a reload finds no damage";
  EXPECT_THAT(notices_, ElementsAre(HasSubstr("set aside and a new save was started")));
  ASSERT_THAT(log_, SizeIs(1));
  EXPECT_THAT(log_[0], HasSubstr(setAside()[0]));
}

TEST_F(RecordStoreTest, UnreadableLinesAreCopiedAsideAndTheReadableValuesKept) {
  const std::string damaged = "wavebreak-progress 1\ni TotalEarning 1350\ni Level 3x\ns Mode a\n";
  record() = damaged;
  auto store = open();
  EXPECT_EQ(store->getInt("TotalEarning"), 1350);
  EXPECT_EQ(store->getString("Mode"), "a");
  EXPECT_EQ(store->getInt("Level"), 0);
  ASSERT_THAT(setAside(), SizeIs(1));
  EXPECT_EQ(record(setAside()[0]), damaged);
  EXPECT_THAT(notices_, ElementsAre(HasSubstr("the rest was kept")));
  EXPECT_THAT(log_, testing::Contains(HasSubstr("line 3: ")));
  // The next start reads a sound record and sets nothing more aside.
  notices_.clear();
  EXPECT_EQ(open()->getInt("TotalEarning"), 1350);
  EXPECT_THAT(setAside(), SizeIs(1));
  EXPECT_THAT(notices_, IsEmpty());
}

TEST_F(RecordStoreTest, DamageSetAsideTwiceInOneSecondKeepsBothCopies) {
  // The two openings follow each other at once, so a copy named by the time alone could land on
  // the first one's name and overwrite it. Distinct names leave two records with different texts.
  record() = "first damage";
  open();
  record() = "second damage";
  open();
  const std::vector<std::string> names = setAside();
  ASSERT_THAT(names, SizeIs(2));
  EXPECT_NE(record(names[0]), record(names[1]));
}

TEST_F(RecordStoreTest, ARecordOfANewerVersionIsLeftAsItIs) {
  const std::string newer = "wavebreak-progress 2\nTotalEarning=5\n";
  record() = newer;
  auto store = open();
  EXPECT_FALSE(store->persistent());
  // The write is kept in memory only: the value reads back as 7 while the record keeps its version
  // 2 text unchanged.
  store->setInt("TotalEarning", 7);
  EXPECT_EQ(store->getInt("TotalEarning"), 7);
  EXPECT_EQ(record(), newer);
  EXPECT_THAT(setAside(), IsEmpty());
  EXPECT_THAT(notices_, ElementsAre(HasSubstr("newer version")));
}

TEST_F(RecordStoreTest, DamageThatCannotBeSetAsideIsLeftAsItIs) {
  record() = "damaged";
  // Set before opening, so the copy cannot be made. The damaged record is then the only one left
  // and must not be replaced.
  state_->full = true;
  auto store = open();
  EXPECT_FALSE(store->persistent());
  // There is room again before the write, so an unchanged record proves that the store gave up
  // saving at opening, and not merely that this write failed.
  state_->full = false;
  store->setInt("TotalEarning", 7);
  EXPECT_EQ(record(), "damaged");
  EXPECT_THAT(notices_, ElementsAre(HasSubstr("cannot be set aside")));
}

TEST_F(RecordStoreTest, RefusedStoragePlaysOnInMemory) {
  state_->refused = true;
  auto store = open();
  EXPECT_FALSE(store->persistent());
  store->setInt("TotalEarning", 40);
  EXPECT_EQ(store->getInt("TotalEarning"), 40);
  EXPECT_TRUE(state_->records.empty());
  EXPECT_THAT(notices_, ElementsAre("Progress will not be saved: the browser does not let this "
                                    "page store data."));
  // The log line holds the technical reason, which the player's notice leaves out.
  ASSERT_THAT(log_, SizeIs(1));
  EXPECT_THAT(log_[0], HasSubstr("The operation is insecure."));
}

TEST_F(RecordStoreTest, FullStorageKeepsValuesAndSavesThemWithTheNextWriteThatFits) {
  auto store = open();
  store->setInt("Weapon1", 1);
  state_->full = true;
  store->setInt("TotalEarning", 300);
  // A second failed write in a row adds no second notice; the list below still holds exactly one.
  store->setInt("Level", 4);
  EXPECT_EQ(store->getInt("TotalEarning"), 300);
  EXPECT_THAT(notices_, ElementsAre(HasSubstr("could not be saved (the browser storage is full)")));
  EXPECT_EQ(open()->getInt("TotalEarning"), 0) << "not stored while full";
  state_->full = false;
  // Each save writes the whole record, so this small write also carries TotalEarning 300 and Level
  // 4, which were held in memory while the storage was full.
  store->setInt("Mode", 1);
  EXPECT_THAT(notices_, SizeIs(2));
  EXPECT_EQ(notices_.back(), "Progress is being saved again.");
  auto reopened = open();
  EXPECT_EQ(reopened->getInt("TotalEarning"), 300);
  EXPECT_EQ(reopened->getInt("Level"), 4);
  EXPECT_EQ(reopened->getInt("Mode"), 1);
}

TEST_F(RecordStoreTest, ASecondCopyStopsSavingOnceTheFirstHasSaved) {
  // Both copies open before either has written, so both start from the same empty state and
  // neither is yet known to be the one that saves.
  auto first = open();
  auto second = open();
  first->setInt("TotalEarning", 500);
  // The record has changed since this copy read it. Saving now would replace the 500 with 20, so
  // the copy goes on in memory and the reopened store below still finds 500.
  second->setInt("TotalEarning", 20);
  EXPECT_FALSE(second->persistent());
  EXPECT_THAT(notices_, ElementsAre(HasSubstr("another copy of the game")));
  first->setInt("Level", 2);
  EXPECT_TRUE(first->persistent()) << "the copy that saved first goes on saving";
  auto reopened = open();
  EXPECT_EQ(reopened->getInt("TotalEarning"), 500);
  EXPECT_EQ(reopened->getInt("Level"), 2);
}

}  // namespace
}  // namespace wb
