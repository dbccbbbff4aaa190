/*
 * Checks two parts of scenario scripts: how a live field value is compared with a literal written
 * as text, and how script text is cut into numbered lines of words. In both, bad input comes back
 * as an error message beside the result, so the tests can tell a comparison that fails from one
 * that could not be made.
 */
#include "platform/scenario/Comparison.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scenario/ScenarioParser.h"

namespace wb {
namespace {

TEST(Comparison, LiteralsCompareByTheKindOfTheLiveValue) {
  struct Case {
    FieldValue actual;
    const char* op;
    const char* literal;
    bool holds;
  };
  // The tolerance is bracketed from both sides: 0.30002 is 0.00002 from 0.3 and counts as equal,
  // 0.3002 is 0.0002 away and does not.
  const std::vector<Case> cases = {
      {FieldValue{std::int64_t{50}}, ">=", "50", true},
      {FieldValue{std::int64_t{50}}, ">", "50", false},
      {FieldValue{std::int64_t{49}}, "<", "50", true},
      {FieldValue{std::int64_t{3}}, "==", "3.0", true},
      {FieldValue{std::int64_t{3}}, "==", "3.00001", true},  // a fraction: float tolerance
      {FieldValue{std::int64_t{3}}, "!=", "4", true},
      {FieldValue{0.1 + 0.2}, "==", "0.3", true},
      {FieldValue{0.30002}, "==", "0.3", true},
      {FieldValue{0.3002}, "==", "0.3", false},
      {FieldValue{0.30002}, ">", "0.3", false},  // within tolerance counts as equal
      {FieldValue{0.30002}, "<=", "0.3", true},
      {FieldValue{-1.5}, "<", "-1", true},
      {FieldValue{true}, "==", "true", true},
      {FieldValue{false}, "!=", "true", true},
      {FieldValue{std::string(" $ 350")}, "==", " $ 350", true},
      {FieldValue{std::string("abc")}, "!=", "abd", true},
  };
  for (const Case& c : cases) {
    std::string error;
    auto op = Comparison::parseOp(c.op);
    ASSERT_TRUE(op) << c.op;
    auto holds = Comparison::holds(c.actual, *op, c.literal, error);
    // The result is tested for presence here and for its value below, since a comparison that is
    // merely false still has a result.
    ASSERT_TRUE(holds) << formatFieldValue(c.actual) << " " << c.op << " " << c.literal << ": "
                       << error;
    EXPECT_EQ(*holds, c.holds) << formatFieldValue(c.actual) << " " << c.op << " " << c.literal;
  }
}

TEST(Comparison, LiteralOfTheWrongKindOrOrderOnFlagsIsAnError) {
  const std::vector<std::pair<FieldValue, std::string>> cases = {
      {FieldValue{std::int64_t{1}}, "one"}, {FieldValue{1.0}, ""}, {FieldValue{true}, "yes"}};
  for (const auto& [actual, literal] : cases) {
    std::string error;
    // No result at all is expected here, which is not the same as a result of false.
    EXPECT_FALSE(Comparison::holds(actual, CompareOp::Eq, literal, error)) << literal;
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_FALSE(Comparison::holds(FieldValue{true}, CompareOp::Lt, "true", error));
  EXPECT_EQ(error, "only == and != compare flags");
}

TEST(ScenarioParser, SplitsWordsKeepsQuotedSpacesAndDropsComments) {
  auto lines = ScenarioParser::parse(
      "load \"GamePlay 4\"   # the level\n"
      "\n"
      "   # only a comment\n"
      "expect field F earningTxt.text == \" $ 350\"\n"
      "expect text P \"say \\\"hi\\\" # not a comment\"\n"
      "expect log \"unterminated\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].number, 1);
  EXPECT_EQ(lines[0].words, (std::vector<std::string>{"load", "GamePlay 4"}));
  // Numbers count source lines from 1, blank and comment ones included, so the second line kept is
  // the fourth of the text.
  EXPECT_EQ(lines[1].number, 4);
  EXPECT_EQ(lines[1].words.back(), " $ 350");
  EXPECT_EQ(lines[2].words.back(), "say \"hi\" # not a comment");
  EXPECT_EQ(lines[3].number, 6);
  EXPECT_EQ(lines[3].error, "unterminated quote");
}

}  // namespace
}  // namespace wb
