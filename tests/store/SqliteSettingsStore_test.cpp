// The SQLite store's own duties beyond the shared contract: durability across a kill, groups of
// writes found whole or not at all, moving damaged files aside, leaving every other unusable
// file exactly as it was, one copy of the game per directory, and carrying on when the disk
// refuses writes, with a notice for the player each time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/StoreTransaction.h"
#include "tests/store/TempDir.h"

namespace wb {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::SizeIs;

constexpr std::size_t kPageSize = 4096;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void patchFile(const std::string& path, std::size_t offset, const std::string& bytes) {
  std::string content = readFile(path);
  ASSERT_GE(content.size(), offset + bytes.size()) << path;
  content.replace(offset, bytes.size(), bytes);
  writeFile(path, content);
}

std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(gen());
  return bytes;
}

// What a path holds (a file's bytes, a link's target, or everything in a directory by name),
// to prove that nothing was lost or touched. The store's lock file and what SQLite adds
// beside a file it only looked into (its shared-memory index, an empty WAL) hold no progress.
std::map<std::string, std::string> snapshot(const std::string& path) {
  std::map<std::string, std::string> files;
  auto add = [&](const fs::directory_entry& entry, const std::string& name) {
    const std::string file = entry.path().filename().string();
    if (file == "progress.lock" || file.ends_with("-shm")) return;
    if (entry.is_symlink())
      files[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_directory())
      files[name] = "(directory)";
    else if (entry.is_regular_file() && !(file.ends_with("-wal") && entry.file_size() == 0))
      files[name] = readFile(entry.path());
  };
  const fs::directory_entry top(path);
  if (top.is_directory() && !top.is_symlink()) {
    for (const auto& entry : fs::recursive_directory_iterator(path))
      add(entry, fs::relative(entry.path(), path).string());
  } else if (top.is_symlink() || top.exists()) {
    add(top, "");
  }
  return files;
}

// Runs `body` in a forked child and returns its wait status. Assertions do not cross the
// fork, so the body prints what went wrong and returns false.
int runInChild(const std::function<bool()>& body) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) std::_Exit(body() ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

bool childFails(const std::string& why) {
  std::fprintf(stderr, "child: %s\n", why.c_str());
  return false;
}

// Root ignores file permissions, so tests of locked-down files drop to an ordinary user.
bool dropRoot() {
  constexpr uid_t kNobody = 65534;
  return geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0);
}

bool exitedCleanly(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A real store file with a few hundred values, closed cleanly so that the main file holds them
// all. With free pages, a large value was shrunk and its overflow pages went to the free list.
void makeStore(const std::string& dataDir, bool withFreePages) {
  {
    SqliteSettingsStore store(dataDir, nullptr);
    for (int i = 0; i < 400; ++i) store.setInt("key" + std::to_string(i), i);
    if (withFreePages) {
      store.setString("Replay", std::string(64 * 1024, 'r'));
      store.setString("Replay", "");
    }
  }
  ASSERT_FALSE(fs::exists(dataDir + "/progress.db-wal")) << "a clean close leaves no WAL behind";
}

std::uint32_t bigEndianAt(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
  return value;
}

bool startsWith(const std::vector<std::string>& lines, std::size_t n, const std::string& start) {
  return lines.size() == n && std::all_of(lines.begin(), lines.end(), [&](const std::string& l) {
           return l.starts_with(start);
         });
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteSettingsStore> open(const std::string& dataDir) {
    auto store = std::make_unique<SqliteSettingsStore>(
        dataDir, [this](const std::string& line) { log_.push_back(line); });
    store->reportNoticesTo([this](const std::string& notice) { notices_.push_back(notice); });
    return store;
  }
  std::unique_ptr<SqliteSettingsStore> open() { return open(dir_.path()); }

  std::string dbPath() const { return dir_ / "progress.db"; }

  std::vector<std::string> movedAside() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("progress.db.broken-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm") && !name.ends_with("-journal"))
        names.push_back(entry.path().string());
    }
    return names;
  }

  TempDir dir_;
  std::vector<std::string> log_;
  std::vector<std::string> notices_;
};

TEST_F(SqliteStoreTest, CreatesMissingDataDirectoriesAndTheStoreFile) {
  const std::string nested = dir_ / "share/wavebreak";
  auto store = open(nested);
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->path(), nested + "/progress.db");
  EXPECT_TRUE(fs::is_regular_file(nested + "/progress.db"));
  EXPECT_THAT(log_, SizeIs(0));
}

TEST_F(SqliteStoreTest, EmptyFileIsTakenAsANewStore) {
  writeFile(dbPath(), "");
  open()->setInt("Level", 2);
  EXPECT_EQ(open()->getInt("Level"), 2);
  EXPECT_THAT(movedAside(), SizeIs(0));
  EXPECT_THAT(log_, SizeIs(0));
}

TEST_F(SqliteStoreTest, WriteThatReturnedSurvivesKillRightAfter) {
  const int status = runInChild([&] {
    SqliteSettingsStore store(dir_.path(), nullptr);
    for (int money = 1; money <= 100; ++money) store.setInt("TotalEarning", money);
    store.setString("GameOver", "LevelComplete");
    raise(SIGKILL);
    return childFails("still alive after SIGKILL");
  });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  ASSERT_TRUE(fs::exists(dbPath() + "-wal")) << "the kill must land before any clean close";

  auto store = open();
  EXPECT_EQ(store->getInt("TotalEarning"), 100);
  EXPECT_EQ(store->getString("GameOver"), "LevelComplete");
  EXPECT_TRUE(store->persistent()) << "the kill released the directory's lock";
  EXPECT_THAT(log_, SizeIs(0));
}

// A child that writes one value alone and then a group of three, with a nested group inside,
// and is killed at write point `n` (or, past the last one, exits by itself). Returns its status.
int writeGroupKilledAt(const std::string& dir, int n) {
  return runInChild([&] {
    SqliteSettingsStore store(dir, nullptr);
    store.exitAtWritePoint(n);
    store.setInt("Level", 2);
    StoreTransaction purchase(store);
    store.setInt("TotalEarning", 750);
    {
      StoreTransaction inner(store);
      store.setInt("Weapon2", 1);
    }
    if (store.getInt("Weapon2") != 1) return childFails("a read inside a group missed a write");
    store.setString("GameOver", "LevelComplete");
    return true;
  });
}

TEST_F(SqliteStoreTest, GroupIsFoundWholeOrNotAtAll_AfterAKillAtEachWritePoint) {
  auto state = [&] {
    auto store = open();
    return std::to_string(store->getInt("Level")) + " " +
           std::to_string(store->getInt("TotalEarning")) + " " +
           std::to_string(store->getInt("Weapon2")) + " " + store->getString("GameOver");
  };
  const std::vector<std::string> states = {"1 1000 0 LevelFailed", "2 1000 0 LevelFailed",
                                           "2 750 1 LevelComplete"};
  std::size_t reached = 0;
  int n = 1;
  for (;; ++n) {
    fs::remove_all(dbPath());
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(dbPath() + suffix);
    {
      auto store = open();
      store->setInt("Level", 1);
      store->setInt("TotalEarning", 1000);
      store->setString("GameOver", "LevelFailed");
    }
    const int status = writeGroupKilledAt(dir_.path(), n);
    const auto found = std::find(states.begin(), states.end(), state());
    ASSERT_NE(found, states.end()) << "killed at write point " << n << ": " << state();
    ASSERT_GE(static_cast<std::size_t>(found - states.begin()), reached) << "at " << n;
    reached = static_cast<std::size_t>(found - states.begin());
    if (exitedCleanly(status)) break;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << "status " << status;
    ASSERT_LT(n, 50) << "the child never got past its write points";
  }
  EXPECT_EQ(reached, states.size() - 1);
  EXPECT_GT(n, 3) << "a kill fell inside the group at least once";
  EXPECT_THAT(log_, SizeIs(0));
}

struct BrokenFileCase {
  const char* name;
  // Spoils the store file of the directory given.
  std::function<void(const std::string& dir, const std::string& db)> spoil;
};

void PrintTo(const BrokenFileCase& c, std::ostream* os) {
  *os << c.name;
}

class BrokenFileTest : public SqliteStoreTest,
                       public ::testing::WithParamInterface<BrokenFileCase> {};

// Header offsets of an SQLite file: the first page of its free list, the version number an
// application keeps, and the application's id.
constexpr std::size_t kFreeListOffset = 32;
constexpr std::size_t kUserVersionOffset = 60;
constexpr std::size_t kApplicationIdOffset = 68;

const BrokenFileCase kBrokenFiles[] = {
    {"RandomBytes",
     [](const std::string&, const std::string& db) {
       writeFile(db, randomBytes(2 * kPageSize, 1));
       writeFile(db + "-wal", randomBytes(kPageSize, 2));
     }},
    {"TextFile", [](const std::string&,
                    const std::string& db) { writeFile(db, "TotalEarning = 1350\nLevel = 4\n"); }},
    {"StoreWithDamagedPage",
     [](const std::string& dir, const std::string& db) {
       makeStore(dir, false);
       patchFile(db, kPageSize, randomBytes(kPageSize, 3));
     }},
    // Damage that reading every value does not meet but later writes would build on.
    {"StoreWithDamagedFreeList",
     [](const std::string& dir, const std::string& db) {
       makeStore(dir, true);
       const std::uint32_t trunk = bigEndianAt(readFile(db), kFreeListOffset);
       ASSERT_GT(trunk, 1u) << "the store must have free pages";
       patchFile(db, (trunk - 1) * kPageSize, randomBytes(kPageSize, 5));
     }},
};

TEST_P(BrokenFileTest, IsMovedAsideWhole_AndAFreshStoreTakesOver) {
  GetParam().spoil(dir_.path(), dbPath());
  if (HasFatalFailure()) return;
  log_.clear();
  const auto before = snapshot(dbPath());
  const std::string walBefore = readFile(dbPath() + "-wal");

  auto store = open();
  ASSERT_TRUE(store->persistent());
  ASSERT_THAT(movedAside(), SizeIs(1));
  const std::string moved = movedAside().front();
  EXPECT_EQ(snapshot(moved), before);
  // Looking into a WAL-mode file may add an empty WAL beside it; it moves along harmlessly.
  EXPECT_EQ(readFile(moved + "-wal"), walBefore);
  ASSERT_THAT(log_, SizeIs(1));
  EXPECT_THAT(log_[0], HasSubstr(dbPath()));
  EXPECT_THAT(log_[0], HasSubstr("moved it to " + moved));
  EXPECT_THAT(notices_, ::testing::ElementsAre(HasSubstr("set aside")));

  EXPECT_EQ(store->getInt("key1"), 0) << "nothing is read from the broken file";
  store->setInt("Level", 3);
  store.reset();
  EXPECT_EQ(open()->getInt("Level"), 3);
  EXPECT_THAT(log_, SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& test) { return test.param.name; });

TEST_F(SqliteStoreTest, SecondBreakageInTheSameSecondKeepsTheFirst) {
  writeFile(dbPath(), "first");
  open();
  writeFile(dbPath(), "second");
  open();
  std::vector<std::string> contents;
  for (const std::string& path : movedAside()) contents.push_back(readFile(path));
  EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first", "second"));
}

struct NoFileCase {
  const char* name;
  // Prepares the location and returns the data directory to open.
  std::function<std::string(const TempDir&)> prepare;
  // Whether the store may still read what it holds (a saved "key1" = 1).
  bool valuesRead = false;
};

void PrintTo(const NoFileCase& c, std::ostream* os) {
  *os << c.name;
}

class NoUsableFileTest : public SqliteStoreTest,
                         public ::testing::WithParamInterface<NoFileCase> {};

const NoFileCase kNoFile[] = {
    {"DataDirectoryUnderARegularFile",
     [](const TempDir& dir) {
       writeFile(dir / "plain", "");
       return dir / "plain/wavebreak";
     }},
    {"ReadOnlyDirectory",
     [](const TempDir& dir) {
       fs::create_directory(dir / "locked");
       fs::permissions(dir / "locked", fs::perms(0555));
       return dir / "locked";
     }},
    {"BrokenFileInReadOnlyDirectory",
     [](const TempDir& dir) {
       fs::create_directory(dir / "locked");
       writeFile(dir / "locked/progress.db", randomBytes(kPageSize, 4));
       fs::permissions(dir / "locked", fs::perms(0555));
       return dir / "locked";
     }},
    // A sound database that is not ours, or a store of a newer build, is worth keeping as it is.
    {"OtherProgramsDatabase",
     [](const TempDir& dir) {
       makeStore(dir.path(), false);
       patchFile(dir / "progress.db", kApplicationIdOffset, "ABCD");
       return dir.path();
     }},
    {"DatabaseWithoutApplicationId",
     [](const TempDir& dir) {
       makeStore(dir.path(), false);
       patchFile(dir / "progress.db", kApplicationIdOffset, std::string(4, '\0'));
       return dir.path();
     }},
    {"StoreOfUnknownVersion",
     [](const TempDir& dir) {
       makeStore(dir.path(), false);
       patchFile(dir / "progress.db", kUserVersionOffset, std::string("\0\0\0\x09", 4));
       return dir.path();
     }},
    {"DirectoryInItsPlace",
     [](const TempDir& dir) {
       fs::create_directory(dir / "progress.db");
       writeFile(dir / "progress.db/notes.txt", "not a store");
       return dir.path();
     }},
    // The store on a drive that is not mounted.
    {"LinkToAMissingDrive",
     [](const TempDir& dir) {
       fs::create_directory_symlink(dir / "unmounted/wavebreak", dir / "data");
       return dir / "data";
     }},
    {"LinkedFileOnAMissingDrive",
     [](const TempDir& dir) {
       fs::create_symlink(dir / "unmounted/progress.db", dir / "progress.db");
       return dir.path();
     }},
    {"UnreadableFile",
     [](const TempDir& dir) {
       makeStore(dir.path(), false);
       fs::permissions(dir / "progress.db", fs::perms::none);
       return dir.path();
     }},
    {"ReadOnlyFile",
     [](const TempDir& dir) {
       makeStore(dir.path(), false);
       fs::permissions(dir / "progress.db", fs::perms(0444));
       return dir.path();
     },
     true},
};

// Runs as an ordinary user even under root, for whom permissions stop nothing.
TEST_P(NoUsableFileTest, RunsOnMemoryAfterOneMessageAndNotice_AndTouchesNoFile) {
  fs::permissions(dir_.path(), fs::perms(0777));
  const std::string dataDir = GetParam().prepare(dir_);
  if (HasFatalFailure()) return;
  const auto before = snapshot(dir_.path());
  ASSERT_FALSE(before.empty());

  const int status = runInChild([&] {
    if (!dropRoot()) return childFails("cannot drop root");
    std::vector<std::string> lines, notices;
    SqliteSettingsStore store(dataDir, [&](const std::string& line) { lines.push_back(line); });
    store.reportNoticesTo([&](const std::string& notice) { notices.push_back(notice); });
    if (store.persistent()) return childFails("store claims a file");
    if (store.getInt("key1") != (GetParam().valuesRead ? 1 : 0))
      return childFails("read " + std::to_string(store.getInt("key1")) + " for key1");
    store.setInt("TotalEarning", 50);
    {
      StoreTransaction group(store);
      store.setString("GameOver", "LevelFailed");
    }
    if (store.getInt("TotalEarning") != 50 || store.getString("GameOver") != "LevelFailed")
      return childFails("values not kept in memory");
    if (lines.size() != 1) return childFails(std::to_string(lines.size()) + " log lines");
    if (lines[0].find("memory") == std::string::npos) return childFails("unclear: " + lines[0]);
    if (!startsWith(notices, 1, "Progress will not be saved: "))
      return childFails(std::to_string(notices.size()) +
                        " notices, first: " + (notices.empty() ? "none" : notices[0]));
    return true;
  });
  EXPECT_TRUE(exitedCleanly(status)) << "status " << status;
  EXPECT_EQ(snapshot(dir_.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Locations, NoUsableFileTest, ::testing::ValuesIn(kNoFile),
                         [](const auto& test) { return test.param.name; });

TEST_F(SqliteStoreTest, SecondCopyReadsTheProgressButWritesNothing_UntilTheFirstCloses) {
  auto first = open();
  first->setInt("TotalEarning", 300);
  log_.clear();

  auto second = open();
  EXPECT_FALSE(second->persistent());
  EXPECT_EQ(second->getInt("TotalEarning"), 300);
  ASSERT_THAT(log_, SizeIs(1));
  EXPECT_THAT(log_[0], HasSubstr("another copy"));
  EXPECT_THAT(notices_, ::testing::ElementsAre(HasSubstr("another copy of the game is running")));
  second->setInt("TotalEarning", 9999);
  EXPECT_EQ(second->getInt("TotalEarning"), 9999);

  first->setInt("TotalEarning", 350);
  second.reset();
  first.reset();
  auto again = open();
  EXPECT_TRUE(again->persistent());
  EXPECT_EQ(again->getInt("TotalEarning"), 350);
  EXPECT_THAT(log_, SizeIs(1));
}

// Caps the size any file of this process may grow to, as a full disk would.
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousSignal_ = signal(SIGXFSZ, SIG_IGN);
    rlimit cap = saved_;
    cap.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &cap);
  }
  ~FileSizeCap() { lift(); }
  void lift() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit saved_{};
  sighandler_t previousSignal_ = SIG_DFL;
};

TEST_F(SqliteStoreTest, FullDiskLogsOncePerKey_AndValuesAreSavedOnceWritingWorksAgain) {
  auto store = open();
  store->setInt("Level", 1);
  const std::string replay(256 * 1024, 'r');
  {
    FileSizeCap full(std::max(fs::file_size(dbPath()), fs::file_size(dbPath() + "-wal")));
    store->setString("Replay", replay);
    store->setString("Replay", replay + "2");
    store->setInt("Level", 2);
    EXPECT_EQ(store->getString("Replay"), replay + "2");
    EXPECT_EQ(store->getInt("Level"), 2);
  }
  ASSERT_THAT(log_, SizeIs(2));
  EXPECT_THAT(log_[0], HasSubstr("\"Replay\""));
  EXPECT_THAT(log_[1], HasSubstr("\"Level\""));
  EXPECT_THAT(notices_, ::testing::ElementsAre(HasSubstr("could not be saved")));

  store->setInt("TotalEarning", 5);
  ASSERT_THAT(log_, SizeIs(3));
  EXPECT_THAT(log_[2], HasSubstr("works again"));
  EXPECT_THAT(notices_, SizeIs(2));
  EXPECT_THAT(notices_.back(), HasSubstr("saved again"));
  store.reset();
  store = open();
  EXPECT_EQ(store->getString("Replay"), replay + "2");
  EXPECT_EQ(store->getInt("Level"), 2);
  EXPECT_EQ(store->getInt("TotalEarning"), 5);
}

}  // namespace
}  // namespace wb
