// One copy of the game per data directory: the lock is exclusive between holders, given up when
// its holder goes, however it goes, and a second copy of the game says so and saves nothing.
#include "platform/store/DataDirLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "platform/store/SqliteSettingsStore.h"
#include "tests/platform/RunGame.h"
#include "tests/store/TempDir.h"

namespace wb {
namespace {

using State = DataDirLock::State;

TEST(DataDirLock, OneHolderAtATime_AndTheLockIsFreeOnceItsHolderIsGone) {
  TempDir dir;
  auto first = std::make_unique<DataDirLock>(dir.path());
  EXPECT_EQ(first->state(), State::Held);
  EXPECT_EQ(DataDirLock(dir.path()).state(), State::TakenByAnother);
  first.reset();
  EXPECT_EQ(DataDirLock(dir.path()).state(), State::Held);

  // A holder killed outright frees it too: the kernel drops the lock with the process.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    DataDirLock held(dir.path());
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(DataDirLock(dir.path()).state(), State::Held);
}

TEST(DataDirLock, NoDirectoryMeansNoLockAndSaysWhy) {
  TempDir dir;
  DataDirLock lock(dir / "missing");
  EXPECT_EQ(lock.state(), State::Unavailable);
  EXPECT_THAT(lock.problem(), ::testing::HasSubstr("No such file or directory"));
}

TEST(DataDirLock, SecondCopyOfTheGameSaysSoAndLeavesTheSavedProgressAlone) {
  TempDir dir;
  auto first = std::make_unique<SqliteSettingsStore>(dir.path(), nullptr);
  first->setInt("TotalEarning", 1000);

  GameRun play = runGame("--headless --seconds 0.1 --data-dir " + dir.path());
  EXPECT_EQ(play.exitCode, 0) << play.output;
  EXPECT_THAT(play.output, ::testing::HasSubstr("Notice: Progress will not be saved: another copy "
                                                "of the game is running on the same save."));
  // A second copy buys a weapon with the money it read; the file never hears of it.
  GameRun purchase = runGame("--headless --scenario " + std::string(WB_TEST_DATA_DIR) +
                             "/store/crash/purchases.scenario --data-dir " + dir.path());
  EXPECT_EQ(purchase.exitCode, 0) << purchase.output;
  first->setInt("Level", 3);
  first.reset();
  SqliteSettingsStore after(dir.path(), nullptr);
  EXPECT_EQ(after.getInt("TotalEarning"), 1000);
  EXPECT_EQ(after.getInt("Weapon2"), 0);
  EXPECT_EQ(after.getInt("Level"), 3);
}

}  // namespace
}  // namespace wb
