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
    if (const char* old = getenv("WAVEBREAK_CONTENT")) saved_ = old;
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
    std::ofstream(dir_ / name) << text;
  }
  static int readCount(const KeyValueFile& f, std::vector<std::string>& errors) {
    return f.integer("count", errors).value_or(-1);
  }

  std::filesystem::path dir_;
  std::optional<std::string> saved_;
};

TEST_F(ContentLoadTest, MalformedLineIsLoggedAndTheRestIsRead) {
  write("t.ini", "junk line\ncount = 7\n");
  Log log;
  EXPECT_EQ(loadContent<KeyValueFile>("t.ini", log, "keeping 0", 0, readCount), 7);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("t.ini:1: expected `name = value`"), std::string::npos);
}

TEST_F(ContentLoadTest, ReadersMessagesAreLogged) {
  write("t.ini", "count = many\n");
  Log log;
  EXPECT_EQ(loadContent<KeyValueFile>("t.ini", log, "keeping 0", 0, readCount), -1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("`count` is not a whole number"), std::string::npos);
}

TEST_F(ContentLoadTest, UnreadableFileGivesTheDefaultsAndSaysWhatIsKept) {
  Log log;
  EXPECT_EQ(loadContent<KeyValueFile>("none.ini", log, "keeping 3", 3, readCount), 3);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "cannot read " + (dir_ / "none.ini").string() + "; keeping 3");
}

}  // namespace
}  // namespace wb
