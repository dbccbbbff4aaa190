// The game killed at every write point of purchases and of the ends of a level, a timed run
// and the tutorial: each kill leaves a saved state that a run of the game could have stopped at
// on purpose, never a half-made change (money taken and nothing owned, an earning without its
// outcome, money paid without the unlock). The game runs as its own binary on a real store
// file; WAVEBREAK_STORE_KILL_AT ends it at the Nth write point as a kill would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/SqliteSettingsStore.h"
#include "tests/platform/RunGame.h"
#include "tests/store/TempDir.h"

namespace wb {
namespace {

using Value = std::variant<int, std::string>;
using Values = std::map<std::string, Value>;

constexpr int kKilledStatus = 9;
// Far beyond the write points of any fixture: a run that still dies there never ends.
constexpr int kMostWritePoints = 200;

struct CrashCase {
  const char* name;
  const char* scenario;  // under tests/store/crash/
  Values before;         // saved before the run
  // The states of the watched keys a run passes through, in order: after any kill the store
  // holds one of them, and a later kill never holds an earlier one.
  std::vector<Values> states;
};

void PrintTo(const CrashCase& c, std::ostream* os) {
  *os << c.name;
}

std::string describe(const Values& values) {
  std::string text;
  for (const auto& [key, value] : values) {
    text += (text.empty() ? "" : ", ") + key + "=";
    text += std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                               : '"' + std::get<std::string>(value) + '"';
  }
  return text;
}

void save(const std::string& dir, const Values& values) {
  SqliteSettingsStore store(dir, nullptr);
  for (const auto& [key, value] : values) {
    if (std::holds_alternative<int>(value))
      store.setInt(key, std::get<int>(value));
    else
      store.setString(key, std::get<std::string>(value));
  }
}

// The watched keys as the store holds them, read the way the game reads them on its next start.
Values read(const std::string& dir, const Values& watched) {
  SqliteSettingsStore store(dir, nullptr);
  Values now;
  for (const auto& [key, kind] : watched) {
    if (std::holds_alternative<int>(kind))
      now[key] = store.getInt(key);
    else
      now[key] = store.getString(key);
  }
  return now;
}

GameRun runKilledAt(const std::string& scenario, const std::string& dir, int writePoint) {
  setenv("WAVEBREAK_STORE_KILL_AT", std::to_string(writePoint).c_str(), 1);
  GameRun run = runGame("--headless --scenario " + std::string(WB_TEST_DATA_DIR) + "/store/crash/" +
                        scenario + " --data-dir " + dir);
  unsetenv("WAVEBREAK_STORE_KILL_AT");
  return run;
}

class StoreCrashTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(StoreCrashTest, EveryKillLeavesAStateOfTheRunAndNothingHalfMade) {
  const CrashCase& c = GetParam();
  ASSERT_FALSE(c.states.empty());
  std::size_t reached = 0;
  int kills = 0;
  for (int point = 1; point <= kMostWritePoints; ++point) {
    TempDir dir;
    save(dir.path(), c.before);
    const GameRun run = runKilledAt(c.scenario, dir.path(), point);
    const Values now = read(dir.path(), c.states.front());
    const auto found = std::find(c.states.begin(), c.states.end(), now);
    ASSERT_NE(found, c.states.end())
        << "killed at write point " << point << ": " << describe(now) << "\n"
        << run.output;
    const auto index = static_cast<std::size_t>(found - c.states.begin());
    EXPECT_GE(index, reached) << "killed at write point " << point
                              << ", a saved change was lost: " << describe(now);
    reached = std::max(reached, index);
    if (run.exitCode != kKilledStatus) {
      // The run got past its last write point and ended on its own, every expectation held.
      EXPECT_EQ(run.exitCode, 0) << run.output;
      EXPECT_EQ(index, c.states.size() - 1) << describe(now);
      std::printf("[ figures  ] %s: killed at each of %d write points, no change lost or split\n",
                  c.name, kills);
      return;
    }
    ++kills;
  }
  FAIL() << "still killed at write point " << kMostWritePoints;
}

const CrashCase kCases[] = {
    {"WeaponThenVehiclePurchase",
     "purchases.scenario",
     {{"TotalEarning", 1000}},
     {{{"TotalEarning", 1000}, {"Weapon2", 0}, {"Vehicle2", 0}},
      {{"TotalEarning", 750}, {"Weapon2", 1}, {"Vehicle2", 0}},
      {{"TotalEarning", 450}, {"Weapon2", 1}, {"Vehicle2", 1}}}},
    {"LevelEndAndResults",
     "level_end.scenario",
     {{"Mode", 0},
      {"Level", 1},
      {"UnlockedLevel1", 1},
      {"TotalEarning", 500},
      {"Earning", 0},
      {"GameOver", std::string("LevelFailed")}},
     {{{"Earning", 0},
       {"GameOver", std::string("LevelFailed")},
       {"TotalEarning", 500},
       {"UnlockedLevel1", 1}},
      {{"Earning", 137},
       {"GameOver", std::string("LevelComplete")},
       {"TotalEarning", 500},
       {"UnlockedLevel1", 1}},
      {{"Earning", 137},
       {"GameOver", std::string("LevelComplete")},
       {"TotalEarning", 637},
       {"UnlockedLevel1", 2}}}},
    {"VehicleRunEndAndPayout",
     "vehicle_run_end.scenario",
     {{"Vehicle", 1},
      {"Level", 2},
      {"TotalEarning", 100},
      {"Earning", 0},
      {"Time", 0},
      {"RunTimeLeft", 0},
      {"GameOver", std::string("TimeUp")}},
     {{{"Earning", 0},
       {"Time", 0},
       {"RunTimeLeft", 0},
       {"GameOver", std::string("TimeUp")},
       {"TotalEarning", 100}},
      {{"Earning", 150},
       {"Time", 60},
       {"RunTimeLeft", 60},
       {"GameOver", std::string("LevelComplete")},
       {"TotalEarning", 100}},
      {{"Earning", 150},
       {"Time", 60},
       {"RunTimeLeft", 60},
       {"GameOver", std::string("LevelComplete")},
       {"TotalEarning", 250}}}},
    {"TutorialReward",
     "tutorial_end.scenario",
     {{"TotalEarning", 1000}, {"Earning", 0}, {"GameOver", std::string("LevelFailed")}},
     {{{"TotalEarning", 1000}, {"Earning", 0}, {"GameOver", std::string("LevelFailed")}},
      {{"TotalEarning", 1150}, {"Earning", 150}, {"GameOver", std::string("LevelComplete")}}}},
};

INSTANTIATE_TEST_SUITE_P(Runs, StoreCrashTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace wb
