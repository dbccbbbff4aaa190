// The SQLite store's own duties beyond the shared contract: durability across a kill, keeping
// damaged or foreign files by moving them aside, and carrying on when the disk refuses writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// What a path holds (a file's bytes, or every file of a directory by name), to prove that
// nothing was lost when it was moved.
std::map<std::string, std::string> snapshot(const std::string& path) {
  std::map<std::string, std::string> files;
  if (fs::is_directory(path)) {
    for (const auto& entry : fs::recursive_directory_iterator(path))
      if (entry.is_regular_file())
        files[fs::relative(entry.path(), path).string()] = readFile(entry.path());
  } else if (fs::exists(path)) {
    files[""] = readFile(path);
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

class SqliteStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteSettingsStore> open(const std::string& dataDir) {
    return std::make_unique<SqliteSettingsStore>(
        dataDir, [this](const std::string& line) { log_.push_back(line); });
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
    {"OtherProgramsDatabase",
     [](const std::string& dir, const std::string& db) {
       makeStore(dir, false);
       patchFile(db, kApplicationIdOffset, "ABCD");
     }},
    {"DatabaseWithoutApplicationId",
     [](const std::string& dir, const std::string& db) {
       makeStore(dir, false);
       patchFile(db, kApplicationIdOffset, std::string(4, '\0'));
     }},
    {"StoreOfUnknownVersion",
     [](const std::string& dir, const std::string& db) {
       makeStore(dir, false);
       patchFile(db, kUserVersionOffset, std::string("\0\0\0\x09", 4));
     }},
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
    {"DirectoryInItsPlace",
     [](const std::string&, const std::string& db) {
       fs::create_directory(db);
       writeFile(db + "/notes.txt", "not a store");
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

  EXPECT_EQ(store->getInt("key1"), 0) << "nothing is read from the broken file";
  store->setInt("Level", 3);
  store.reset();
  EXPECT_EQ(open()->getInt("Level"), 3);
  EXPECT_THAT(log_, SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return info.param.name; });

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
};

TEST_P(NoUsableFileTest, RunsOnMemoryAfterOneMessage_AndTouchesNoFile) {
  fs::permissions(dir_.path(), fs::perms(0755));
  const std::string dataDir = GetParam().prepare(dir_);
  const auto before = snapshot(dataDir);

  const int status = runInChild([&] {
    if (!dropRoot()) return childFails("cannot drop root");
    std::vector<std::string> lines;
    SqliteSettingsStore store(dataDir, [&](const std::string& line) { lines.push_back(line); });
    if (store.persistent()) return childFails("store claims a file");
    store.setInt("TotalEarning", 50);
    store.setString("GameOver", "LevelFailed");
    if (store.getInt("TotalEarning") != 50 || store.getString("GameOver") != "LevelFailed")
      return childFails("values not kept in memory");
    if (lines.size() != 1) return childFails(std::to_string(lines.size()) + " log lines");
    if (lines[0].find("memory") == std::string::npos) return childFails("unclear: " + lines[0]);
    return true;
  });
  EXPECT_TRUE(exitedCleanly(status)) << "status " << status;
  EXPECT_EQ(snapshot(dataDir), before);
}

INSTANTIATE_TEST_SUITE_P(Locations, NoUsableFileTest, ::testing::ValuesIn(kNoFile),
                         [](const auto& info) { return info.param.name; });

TEST_F(SqliteStoreTest, ReadOnlyFileIsReadAndFailedWritesLogOncePerKey) {
  open()->setInt("TotalEarning", 100);
  fs::permissions(dir_.path(), fs::perms(0777));
  fs::permissions(dbPath(), fs::perms(0444));

  const int status = runInChild([&] {
    if (!dropRoot()) return childFails("cannot drop root");
    std::vector<std::string> lines;
    SqliteSettingsStore store(dir_.path(), [&](const std::string& line) { lines.push_back(line); });
    if (store.getInt("TotalEarning") != 100) return childFails("saved value not read");
    store.setInt("TotalEarning", 150);
    store.setInt("TotalEarning", 200);
    store.setString("GameOver", "LevelComplete");
    if (store.getInt("TotalEarning") != 200) return childFails("value not kept in memory");
    if (lines.size() != 2) return childFails(std::to_string(lines.size()) + " log lines");
    if (lines[0].find("\"TotalEarning\"") == std::string::npos ||
        lines[1].find("\"GameOver\"") == std::string::npos)
      return childFails("lines do not name the keys: " + lines[0] + " / " + lines[1]);
    return true;
  });
  EXPECT_TRUE(exitedCleanly(status)) << "status " << status;
  EXPECT_EQ(open()->getInt("TotalEarning"), 100);
  EXPECT_THAT(movedAside(), SizeIs(0));
  EXPECT_THAT(log_, SizeIs(0));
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

  store->setInt("TotalEarning", 5);
  ASSERT_THAT(log_, SizeIs(3));
  EXPECT_THAT(log_[2], HasSubstr("works again"));
  store.reset();
  store = open();
  EXPECT_EQ(store->getString("Replay"), replay + "2");
  EXPECT_EQ(store->getInt("Level"), 2);
  EXPECT_EQ(store->getInt("TotalEarning"), 5);
}

}  // namespace
}  // namespace wb
