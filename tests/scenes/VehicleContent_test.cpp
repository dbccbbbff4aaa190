/*
 * Checks how the vehicle run's content is read: the shipped files must load without a message, and
 * bad values must be reported by key. The test text goes through KeyValueFile::parse and then
 * VehicleRunContent::from, which both write to lists of error strings. The tests search those
 * lists for exact wording, so the messages and the limits they quote are fixed here.
 */
#include "scenes/VehicleContent.h"

#include <gtest/gtest.h>

#include "platform/content/ContentFile.h"
#include "platform/content/ContentPaths.h"
#include "platform/runtime/Log.h"
#include "shop/ShopPrices.h"
#include "tests/support/Mentions.h"

namespace wb {
namespace {

TEST(VehicleContent, ShippedFilesReadWithoutAMessage) {
  Log log;
  const VehicleRunContent c = VehicleRunContent::load(log);
  const std::array<int, 6> prices = kVehiclePrices.load(log);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(c.levels.size(), 5u);
  EXPECT_GE(c.track.size(), 2u);
  // A run needs at least one track point after its start, so on a track of two points only start 0
  // is allowed.
  for (const RunLevel& l : c.levels) EXPECT_LE(l.startPoint + 2, static_cast<int>(c.track.size()));
  EXPECT_EQ(c.vehicles[1].name, "Rally");
  EXPECT_EQ(prices[0], 0);
  // The first vehicle is free and each later one must cost strictly more than the one before.
  for (std::size_t k = 1; k < prices.size(); ++k) EXPECT_GT(prices[k], prices[k - 1]);
}

TEST(VehicleContent, BadValuesKeepTheirDefaultsWithAMessageNamingTheKey) {
  std::vector<std::string> parseErrors, errors;
  const KeyValueFile file = KeyValueFile::parse(R"(
track = 0 0; 10 zz
roadWidth = 2
levels = 2
level1.start = 0
level1.seconds = 30
level2.start = 9
level2.seconds = -1
vehicle1.name = Van
vehicle1.color = 1 2
vehicle1.mass = heavy
vehicle1.drive = sideways
)",
                                                "vehicle_run.ini", parseErrors);
  const VehicleRunContent c = VehicleRunContent::from(file, errors);
  const VehicleRunContent defaults;
  EXPECT_EQ(c.track.size(), defaults.track.size());
  EXPECT_TRUE(mentions(errors, "`track`"));
  EXPECT_EQ(c.roadWidth, defaults.roadWidth);
  EXPECT_TRUE(mentions(errors, "vehicle_run.ini:3: `roadWidth` = 2 is outside 4 to 40"));
  ASSERT_EQ(c.levels.size(), 2u);
  EXPECT_EQ(c.levels[0].seconds, 30);
  EXPECT_EQ(c.levels[1].startPoint, 0);
  // The upper limit comes from the track that was kept: two points leave only point 0 as a start.
  EXPECT_TRUE(mentions(errors, "vehicle_run.ini:7: `level2.start` = 9 is outside 0 to 0"));
  EXPECT_TRUE(mentions(errors, "vehicle_run.ini:8: `level2.seconds` = -1 is outside 1 to 5999"));
  EXPECT_EQ(c.vehicles[0].name, "Van");
  EXPECT_TRUE(mentions(errors, "`vehicle1.color` needs 3 numbers"));
  EXPECT_TRUE(mentions(errors, "`vehicle1.mass` is not a number"));
  EXPECT_TRUE(mentions(errors, "`vehicle1.drive` must be all, rear or front"));
  EXPECT_EQ(c.vehicles[0].mass, VehicleSpec{}.mass);
  // Keys that are absent altogether are reported too, not just those with bad values.
  EXPECT_TRUE(mentions(errors, "missing `vehicle2.engine`"));
}

// Values that would hang or stall the run's build, or reach the renderer out of range.
TEST(VehicleContent, FarTrackAndOutOfRangeNumbersAreFaults) {
  // Each text stands as a whole small file. The number 2147483648 is one more than a 32-bit int
  // holds and must be reported unwrapped, while 1e38 appears as 9.99999968e+37 because that is the
  // nearest float.
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"track = 0 0; 1e30 0", "`track` needs 2 to 100 points"},
      {"track = 0 0; 0 20000", "`track` needs 2 to 100 points"},
      {"track = 0 0; 0 -1001", "each within 1000 m of 0"},
      {"vehicle1.color = 300 0 0", "t.ini:1: `vehicle1.color` = 300 is outside 0 to 255"},
      {"vehicle1.color = 0 -1 0", "`vehicle1.color` = -1 is outside 0 to 255"},
      {"levels = 1\nlevel1.seconds = 2147483648",
       "`level1.seconds` = 2147483648 is outside 1 to 5999"},
      {"vehicle1.mass = 1e38", "`vehicle1.mass` = 9.99999968e+37 is outside 100 to 100000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> errors;
    const KeyValueFile file = KeyValueFile::parse(c.line, "t.ini", errors);
    // The content returned is dropped, since only the messages matter here. Other keys are missing
    // from such short texts, so the list is searched for one message instead of being compared as
    // a whole.
    VehicleRunContent::from(file, errors);
    EXPECT_TRUE(mentions(errors, c.message));
  }
}

}  // namespace
}  // namespace wb
