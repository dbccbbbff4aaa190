/*
 * Checks the bot's two sets of hands: the perfect one, and the human one read from a settings file
 * over built-in values. The file tests feed short texts through KeyValueFile::parse and humanFrom,
 * which add to the same error list, so a complaint from either step is seen.
 */
#include "bot/BotProfile.h"

#include <gtest/gtest.h>

#include "platform/content/ContentFile.h"
#include "platform/runtime/Log.h"
#include "tests/support/Mentions.h"

namespace wb {
namespace {

TEST(BotProfile, ShippedHumanIsSlowerAndRougherThanThePerfectHands) {
  Log log;
  BotProfile human = BotProfile::loadHuman(log);
  // The message after << is evaluated only on failure, so front() is never called on an empty
  // list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  BotProfile perfect = BotProfile::perfect();
  EXPECT_GT(human.reactionSeconds, perfect.reactionSeconds);
  EXPECT_LT(human.turnDegreesPerSecond, perfect.turnDegreesPerSecond);
  EXPECT_GT(human.aimErrorDegrees + human.aimErrorPerMetre + human.aimErrorPerSpeed, 0);
  // Perfect hands must have no aim error at all, so the sum is compared with exactly 0.
  EXPECT_EQ(perfect.aimErrorDegrees + perfect.aimErrorPerMetre + perfect.aimErrorPerSpeed, 0);
  EXPECT_GT(human.tapsPerSecond, 0);
}

TEST(BotProfile, HumanFileValuesAreCheckedAndBadOnesKeepTheBuiltInValue) {
  const BotProfile builtIn = BotProfile::human();
  // The member pointer lets one loop check a different field in each row.
  struct Case {
    const char* text;
    float BotProfile::*field;
    float expected;
    const char* complaint;  // "" when the line is good
  } cases[] = {
      {"tapsPerSecond = 6", &BotProfile::tapsPerSecond, 6, ""},
      {"reactionSeconds = 9", &BotProfile::reactionSeconds, builtIn.reactionSeconds,
       "`reactionSeconds` = 9 is outside 0 to 5"},
      {"turnDegreesPerSecond = fast", &BotProfile::turnDegreesPerSecond,
       builtIn.turnDegreesPerSecond, "turnDegreesPerSecond"},
      {"aimCorrectSeconds = 0", &BotProfile::aimCorrectSeconds, builtIn.aimCorrectSeconds,
       "`aimCorrectSeconds` = 0 is outside"},
  };
  for (const Case& c : cases) {
    // A new list for each row, so a complaint from one can't satisfy or fail the next.
    std::vector<std::string> errors;
    BotProfile p =
        BotProfile::humanFrom(KeyValueFile::parse(c.text, "bot_human.ini", errors), errors);
    EXPECT_FLOAT_EQ(p.*c.field, c.expected) << c.text;
    if (*c.complaint)
      EXPECT_TRUE(mentions(errors, c.complaint)) << c.text;
    else
      EXPECT_TRUE(errors.empty()) << c.text << ": " << errors.front();
  }
}

TEST(BotProfile, AimAtHeadTakesZeroOrOne) {
  std::vector<std::string> errors;
  auto head = BotProfile::humanFrom(KeyValueFile::parse("aimAtHead = 1", "b", errors), errors);
  EXPECT_TRUE(head.aimAtHead);
  auto odd = BotProfile::humanFrom(KeyValueFile::parse("aimAtHead = 2", "b", errors), errors);
  // The refused 2 is compared with the built-in value, so the test holds whichever way that
  // default is set.
  EXPECT_EQ(odd.aimAtHead, BotProfile::human().aimAtHead);
  EXPECT_TRUE(mentions(errors, "`aimAtHead` = 2 is outside 0 to 1"));
}

}  // namespace
}  // namespace wb
