/*
 * Checks the two text readers, one for `name = value` lines and one for comma-separated tables,
 * and the messages they give for bad input. Parsing and reading report separately: parsing notes
 * lines of the wrong shape, while `integer` and `number` note a value that is absent or does not
 * convert and give nullopt. Both add to a vector that the caller passes in, so several faults can
 * be gathered in one go. Loading from disk reports through a single string instead.
 */
#include "platform/content/ContentFile.h"

#include <gtest/gtest.h>

namespace wb {
namespace {

// Each reader either gives the value or one message naming the file, the line and the field.
TEST(ContentFile, KeyValueReadersNameFileLineAndKeyOfABadValue) {
  std::vector<std::string> parseErrors, errors;
  const KeyValueFile f =
      KeyValueFile::parse("# tuning\ncount = 12\nspeed = 2.5\nbad = 3x\n", "t.ini", parseErrors);
  // `bad = 3x` has the right shape, so parsing accepts it; the value is judged when a reader asks
  // for a number.
  EXPECT_TRUE(parseErrors.empty());
  EXPECT_EQ(f.integer("count", errors), 12);
  EXPECT_FLOAT_EQ(f.number("speed", errors).value_or(0), 2.5f);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(f.integer("speed", errors), std::nullopt);  // a fraction is no whole number
  EXPECT_EQ(f.number("bad", errors), std::nullopt);
  EXPECT_EQ(f.integer("gone", errors), std::nullopt);
  EXPECT_EQ(errors, (std::vector<std::string>{"t.ini:3: `speed` is not a whole number: \"2.5\"",
                                              "t.ini:4: `bad` is not a number: \"3x\"",
                                              "t.ini: missing `gone`"}));
}

TEST(ContentFile, TableReadersNameFileLineAndColumnOfABadCell) {
  std::vector<std::string> parseErrors, errors;
  const TableFile t =
      TableFile::parse("name, hp, speed\nfoe, 40, 1.5\n\nboss, lots, 2\n", "t.csv", parseErrors);
  EXPECT_TRUE(parseErrors.empty());
  ASSERT_EQ(t.rowCount(), 2u);
  EXPECT_EQ(t.integer(0, "hp", errors), 40);
  EXPECT_FLOAT_EQ(t.number(1, "speed", errors).value_or(0), 2);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(t.integer(1, "hp", errors), std::nullopt);
  EXPECT_EQ(t.number(0, "name", errors), std::nullopt);
  EXPECT_EQ(t.integer(0, "armour", errors), std::nullopt);
  EXPECT_EQ(errors, (std::vector<std::string>{"t.csv:4: `hp` is not a whole number: \"lots\"",
                                              "t.csv:2: `name` is not a number: \"foe\"",
                                              "t.csv:2: `armour` is missing"}));
}

TEST(ContentFile, MalformedLinesAreNamedAndTheRestIsKept) {
  std::vector<std::string> errors;
  const KeyValueFile f = KeyValueFile::parse("a = 1\nno equals here\nb = 2\n", "k.ini", errors);
  EXPECT_EQ(errors, (std::vector<std::string>{"k.ini:2: expected `name = value`"}));
  EXPECT_TRUE(f.has("a") && f.has("b"));
  errors.clear();
  const TableFile t = TableFile::parse("x, y\n1, 2\n3\n4, 5\n", "t.csv", errors);
  EXPECT_EQ(errors, (std::vector<std::string>{"t.csv:3: expected 2 cells, got 1"}));
  // The short row is dropped, not padded, which leaves `1, 2` and `4, 5`.
  EXPECT_EQ(t.rowCount(), 2u);
}

TEST(ContentFile, UnreadableFilesGiveNothingAndSaySo) {
  std::string error;
  EXPECT_FALSE(KeyValueFile::load("/no/such/file.ini", error));
  EXPECT_EQ(error, "cannot read /no/such/file.ini: no such file");
  error.clear();
  EXPECT_FALSE(TableFile::load("/no/such/file.csv", error));
  EXPECT_EQ(error, "cannot read /no/such/file.csv: no such file");
  error.clear();
  EXPECT_FALSE(KeyValueFile::load("/tmp", error));
  EXPECT_EQ(error, "cannot read /tmp: not a regular file");
  error.clear();
  // This device never reaches an end, so the kind of file has to be checked before any reading
  // starts.
  EXPECT_FALSE(TableFile::load("/dev/zero", error));
  EXPECT_EQ(error, "cannot read /dev/zero: not a regular file");
}

}  // namespace
}  // namespace wb
