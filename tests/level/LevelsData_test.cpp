/*
 * Checks the reader of the level tables, first on text built in the test, then on unreadable paths
 * and last on the shipped files. Problems are returned as messages in the errors list, next to the
 * rows read before them. Rows are found by position, so the reader must never leave a gap that
 * moves later levels up.
 */
#include "level/LevelsData.h"

#include <gtest/gtest.h>

#include "platform/content/ContentPaths.h"

namespace wb {
namespace {

constexpr const char* kHeader = "levelno,enemiesCount,levelTime,healthUseCount\n";

TEST(LevelsDataTable, ReadsRowsInLevelOrder) {
  std::vector<std::string> errors;
  auto rows = parseLevelTable(std::string(kHeader) + "L1,2,45.7,1\nL2,3,125,2\n", "t.csv", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].levelno, "L1");
  EXPECT_EQ(rows[0].enemiesCount, 2);
  EXPECT_FLOAT_EQ(rows[0].levelTime, 45.7f);
  EXPECT_EQ(rows[1].healthUseCount, 2);
}

TEST(LevelsDataTable, BadRowEndsTheTableWithAMessageNamingIt) {
  const struct {
    const char* badRow;
    const char* fragment;
  } table[] = {
      {"L2,-1,60,1", "t.csv:3: `enemiesCount` = -1 is outside 0 to 1000"},
      {"L2,3,0,1", "t.csv:3: `levelTime` = 0 is outside 1 to 5999"},
      {"L2,3,2147483648,1", "t.csv:3: `levelTime` = 2147483648 is outside 1 to 5999"},
      {"L2,3,60,-2", "t.csv:3: `healthUseCount` = -2 is outside 0 to 99"},
      {"L2,3,60,2147483647", "`healthUseCount` = 2147483647 is outside 0 to 99"},
      {"L2,three,60,1", "t.csv:3: `enemiesCount` is not a whole number"},
  };
  for (const auto& row : table) {
    std::vector<std::string> errors;
    // A valid L3 follows the bad row on purpose: skipping only the bad row would give two rows,
    // while stopping there gives one.
    auto rows = parseLevelTable(std::string(kHeader) + "L1,2,45,1\n" + row.badRow + "\nL3,4,90,2\n",
                                "t.csv", errors);
    ASSERT_FALSE(errors.empty()) << row.badRow;
    EXPECT_NE(errors.front().find(row.fragment), std::string::npos) << errors.front();
    // Level 3 must never be read as row 2.
    EXPECT_EQ(rows.size(), 1u) << row.badRow;
  }
}

TEST(LevelsDataTable, MissingColumnOrFileGivesOneClearMessage) {
  std::vector<std::string> errors;
  EXPECT_TRUE(
      parseLevelTable("levelno,enemiesCount,levelTime\nL1,2,45\n", "t.csv", errors).empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("t.csv:1: missing column `healthUseCount`"), std::string::npos);
  // The second path is a directory: it exists but holds no text to read, and it must give the same
  // message as a path that does not exist.
  for (const char* path : {"/nonexistent/levels.csv", "/tmp"}) {
    // Emptied for each path, so the size check counts only that path's message.
    errors.clear();
    EXPECT_TRUE(loadLevelTable(path, errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("cannot read ") + path), std::string::npos) << errors[0];
  }
}

// The shipped tables: full, valid, and rising with the level.
TEST(LevelsDataTable, ShippedTablesAreCompleteAndRise) {
  const struct {
    const char* file;
    std::size_t rows;
  } table[] = {{"levels_mode0.csv", 20}, {"levels_mode1.csv", 10}, {"levels_mode2.csv", 10}};
  for (const auto& t : table) {
    std::vector<std::string> errors;
    auto rows = loadLevelTable(contentPath(t.file), errors);
    EXPECT_TRUE(errors.empty()) << t.file << ": " << (errors.empty() ? "" : errors.front());
    // The number is a minimum, and falling short ends the test before rows are compared.
    ASSERT_GE(rows.size(), t.rows) << t.file;
    // Starts at the second row because each is compared with the one before. Enemies and heals may
    // stay equal from level to level, but the time must grow.
    for (std::size_t i = 1; i < rows.size(); ++i) {
      EXPECT_GE(rows[i].enemiesCount, rows[i - 1].enemiesCount) << t.file << " row " << i + 1;
      EXPECT_GT(rows[i].levelTime, rows[i - 1].levelTime) << t.file << " row " << i + 1;
      EXPECT_GE(rows[i].healthUseCount, rows[i - 1].healthUseCount) << t.file << " row " << i + 1;
    }
  }
}

}  // namespace
}  // namespace wb
