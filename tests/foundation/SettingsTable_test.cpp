/*
 * Checks the table that describes the settings and the functions that read and write values
 * through it. A row gives a value's range, step and default, and the store holds only the
 * difference from that default, so a missing entry and a stored 0 mean the same. Faulty rows are
 * made by spoiling one good row, and stored values are tried on an in-memory store and, for a
 * restart, on an SQLite one.
 */
#include "foundation/SettingsTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "foundation/StoreKeys.h"
#include "platform/runtime/Log.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/SqliteSettingsStore.h"
#include "tests/store/TempDir.h"

namespace wb {
namespace {

using Kind = SettingRow::Kind;

// A row without faults: 0 to 100 in steps of 5, with the default 100 lying on a step. The fault
// cases change it one way at a time.
SettingRow sound() {
  SettingRow r;
  r.kind = Kind::Slider, r.section = "AUDIO", r.label = "VOLUME", r.key = "Settings.Volume";
  r.min = 0, r.max = 100, r.step = 5, r.defaultValue = 100;
  return r;
}

TEST(SettingsTable, TheShippedTableIsSoundAndEverySectionHasRows) {
  const std::vector<SettingRow>& rows = settingRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(settingRowProblems(rows), std::vector<std::string>{});
  for (const std::string& section : settingSections(rows)) {
    int count = 0;
    for (const SettingRow& r : rows) count += r.section == section;
    EXPECT_GE(count, 1) << section;
    EXPECT_LE(count, 6) << section << ": more rows than the screen's card holds";
  }
}

TEST(SettingsTable, EachFaultOfARowIsNamed) {
  struct Case {
    const char* fault;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*spoil)(SettingRow&);
  };
  const Case cases[] = {
      {"key without the prefix", [](SettingRow& r) { r.key = "Volume"; }},
      {"prefix alone", [](SettingRow& r) { r.key = "Settings."; }},
      {"no label", [](SettingRow& r) { r.label = ""; }},
      {"no section", [](SettingRow& r) { r.section = ""; }},
      {"step 0", [](SettingRow& r) { r.step = 0; }},
      {"step not dividing the range", [](SettingRow& r) { r.step = 7; }},
      {"empty range", [](SettingRow& r) { r.min = r.max; }},
      {"default out of range", [](SettingRow& r) { r.defaultValue = 120; }},
      {"default off the steps", [](SettingRow& r) { r.defaultValue = 52; }},
      {"toggle over 0..2",
       [](SettingRow& r) { r.kind = Kind::Toggle, r.max = 2, r.step = 1, r.defaultValue = 0; }},
      {"choice of one",
       [](SettingRow& r) {
         r.kind = Kind::Choice, r.choices = {"ONLY"}, r.min = r.max = r.defaultValue = 0;
       }},
      {"turning off a row the table lacks", [](SettingRow& r) { r.turnsOff = "Settings.Auto"; }},
      {"turning itself off", [](SettingRow& r) { r.turnsOff = r.key; }},
      {"choice values not counting its captions",
       [](SettingRow& r) {
         r.kind = Kind::Choice, r.choices = {"A", "B"}, r.min = 0, r.max = 2, r.defaultValue = 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // A fresh copy for each case, so faults do not add up and exactly one problem is expected.
    SettingRow row = sound();
    c.spoil(row);
    // The table holds this row alone, which is why a turnsOff that names another key cannot be
    // found.
    const std::vector<std::string> problems = settingRowProblems({row});
    ASSERT_EQ(problems.size(), 1u);
    // The key is read after the spoiling, so the message must quote the key as the faulty row has
    // it.
    EXPECT_NE(problems[0].find("\"" + row.key + "\""), std::string::npos) << problems[0];
  }
  EXPECT_EQ(settingRowProblems({sound(), sound()}).size(), 1u) << "a key used twice";
}

// Keys never written read the default; a value outside the row's range (a hand-edited or
// damaged store) is repaired once with a log line, one between two steps lands on the nearest.
TEST(SettingsTable, StoredValuesReadAsTheDefaultPlusTheirDifferenceWithinTheRange) {
  // The lookups are dereferenced at once, so these three keys must be present in the shipped
  // table.
  const SettingRow& fov = *findSettingRow(keys::settings::kFieldOfView);
  const SettingRow& mouse = *findSettingRow(keys::settings::kMouseSensitivity);
  const SettingRow& cap = *findSettingRow(keys::settings::kFrameCap);
  struct Case {
    const SettingRow& row;
    // False leaves the key out of the store altogether, and the stored number is then ignored.
    bool written;
    std::int32_t stored;
    int read;
    bool repaired;
  };
  // The field of view has default 65: 15 reads as 80, 35 as the maximum 100, and 36 would be 101,
  // so it is cut to 100 and logged. Mouse sensitivity has default 100 and steps of 5: 3 gives 103
  // and lands on 105, 2 gives 102 and lands on 100, both without a log line. The frame cap
  // defaults to 1, so -1 turns it off and 1 would make 2, out of range.
  const Case cases[] = {
      {fov, false, 0, 65, false},   {fov, true, 15, 80, false},     {fov, true, 35, 100, false},
      {fov, true, 36, 100, true},   {fov, true, INT_MIN, 60, true}, {mouse, true, 3, 105, false},
      {mouse, true, 2, 100, false}, {cap, false, 0, 1, false},      {cap, true, -1, 0, false},
      {cap, true, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.key + " " + std::to_string(c.stored));
    MemorySettingsStore store;
    Log log;
    if (c.written) store.setInt(c.row.key, c.stored);
    EXPECT_EQ(readSetting(store, log, c.row), c.read);
    EXPECT_EQ(log.lines().size(), c.repaired ? 1u : 0u);
  }
}

TEST(SettingsTable, AWrittenValueIsClampedOntoItsStepsAndSurvivesARestart) {
  TempDir dir;
  auto quiet = [](const std::string&) {};
  const SettingRow& volume = *findSettingRow(keys::settings::kMusicVolume);
  const SettingRow& invert = *findSettingRow(keys::settings::kInvertY);
  {
    // The inner scope destroys this store before the same directory is opened again, as a restart
    // would.
    SqliteSettingsStore store(dir.path(), quiet);
    // 42 lies between steps and goes to the nearest, 40; the caller gets back the value actually
    // kept.
    EXPECT_EQ(writeSetting(store, volume, 42), 40);
    EXPECT_EQ(writeSetting(store, invert, 1), 1);
    EXPECT_EQ(store.getInt(volume.key), -60) << "stored as the difference from 100";
  }
  SqliteSettingsStore reopened(dir.path(), quiet);
  Log log;
  EXPECT_EQ(readSetting(reopened, log, volume), 40);
  EXPECT_EQ(readSetting(reopened, log, invert), 1);
  EXPECT_EQ(writeSetting(reopened, volume, -5), 0);
  EXPECT_EQ(writeSetting(reopened, volume, 1000), 100);
}

TEST(SettingsTable, TheLevelEndWidensTheChosenViewByTheSameAngle) {
  MemorySettingsStore store;
  Log log;
  EXPECT_FLOAT_EQ(levelEndFieldOfView(store, log), 90);
  store.setInt(keys::settings::kFieldOfView, 15);
  // The default view of 65 becomes 90 at the level end, 25 more; the chosen 65 + 15 = 80 therefore
  // becomes 105.
  EXPECT_FLOAT_EQ(levelEndFieldOfView(store, log), 105);
}

}  // namespace
}  // namespace wb
