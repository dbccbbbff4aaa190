/*
 * Checks loading from the folder that WAVEBREAK_CONTENT names: messages from the parser and from
 * the caller's read function both go to the log, and any of them makes the load return the
 * caller's fallback. Each test puts its files in a private folder, calls `loadContent` with a
 * fallback of 3, and compares the result and the log. The variable belongs to the whole process,
 * so the fixture sets it before each test and restores it afterwards.
 */
#include "platform/content/ContentLoad.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/content/ContentFile.h"

namespace wb {
namespace {

// Points content/ at a fresh folder of this test's own and puts the environment back after.
class ContentLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied at once, because the pointer from getenv may not outlive the setenv below. An unset
    // variable leaves `saved_` empty, which tells TearDown to unset it again.
    if (const char* old = getenv("WAVEBREAK_CONTENT")) saved_ = old;
    // The process id and the test name together keep apart tests that run at the same time.
    dir_ = std::filesystem::temp_directory_path() /
           ("wb-content-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    setenv("WAVEBREAK_CONTENT", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_)
      setenv("WAVEBREAK_CONTENT", saved_->c_str(), 1);
    else
      unsetenv("WAVEBREAK_CONTENT");
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it.
    std::ofstream(dir_ / name) << text;
  }
  static int readCount(const KeyValueFile& f, std::vector<std::string>& errors) {
    // The -1 would show up in a result only if a file with a failed read were accepted; a refused
    // one gives 3.
    return f.integer("count", errors).value_or(-1);
  }

  std::filesystem::path dir_;
  std::optional<std::string> saved_;
};

// Half a file is never taken: any message refuses it, and the game says what it keeps.
TEST_F(ContentLoadTest, FileWithAnyFaultIsRefusedWholeWithItsMessages) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"junk line\ncount = 7\n", "t.ini:1: expected `name = value`"},
      {"count = many\n", "t.ini:1: `count` is not a whole number"},
      {"# tuning\ncount = 0x10\n", "t.ini:2: `count` is not a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    write("t.ini", c.text);
    Log log;
    EXPECT_EQ(loadContent<KeyValueFile>("t.ini", log, "keeping 3", 3, readCount), 3);
    // One line for the fault and one for the refusal. In the first case `count = 7` reads well,
    // and the result is still 3.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find(c.message), std::string::npos) << log.lines()[0];
    EXPECT_EQ(log.lines()[1], (dir_ / "t.ini").string() + " refused; keeping 3");
  }
}

TEST_F(ContentLoadTest, ByteOrderMarkAndHashInsideAValueAreRead) {
  // The literal is split because a hex escape takes in every hex digit after it, and the c of
  // `count` is one.
  write("t.ini",
        "\xEF\xBB\xBF"
        "count = 7  # a comment\nlink = https://x.org/#top\n");
  Log log;
  EXPECT_EQ(loadContent<KeyValueFile>("t.ini", log, "keeping 3", 3, readCount), 7);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  std::string error;
  auto file = KeyValueFile::load((dir_ / "t.ini").string(), error);
  ASSERT_TRUE(file);
  // The `#` set off by spaces after the 7 starts a comment, while the one within the link stays
  // part of the value.
  EXPECT_EQ(file->text("link"), "https://x.org/#top");
}

TEST_F(ContentLoadTest, DirectoryOrOversizedFileIsRefusedUnread) {
  std::filesystem::create_directory(dir_ / "d.ini");
  // The first line alone would give 7 and the rest is a comment, so the size, ten bytes over the
  // limit, is the one reason to refuse it.
  write("big.ini", "count = 7\n" + std::string(kMaxContentBytes, '#'));
  for (const char* name : {"d.ini", "big.ini"}) {
    Log log;
    EXPECT_EQ(loadContent<KeyValueFile>(name, log, "keeping 3", 3, readCount), 3) << name;
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("cannot read " + (dir_ / name).string(), 0), 0u)
        << log.lines()[0];
  }
}

TEST_F(ContentLoadTest, UnreadableFileGivesTheDefaultsAndSaysWhatIsKept) {
  Log log;
  EXPECT_EQ(loadContent<KeyValueFile>("none.ini", log, "keeping 3", 3, readCount), 3);
  // A file that cannot be read gives one line, with the reason and what is kept together, where a
  // faulty one gives two.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0],
            "cannot read " + (dir_ / "none.ini").string() + ": no such file; keeping 3");
}

}  // namespace
}  // namespace wb
