#include "scenes/StoreLinks.h"

#include <gtest/gtest.h>

#include "platform/runtime/Log.h"

namespace wb {
namespace {

TEST(StoreLinks, ShippedFileGivesBothPagesWithoutAMessage) {
  Log log;
  const StoreLinks links = StoreLinks::load(log);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_FALSE(links.rateUs.empty());
  EXPECT_FALSE(links.moreGames.empty());
  EXPECT_NE(links.rateUs, links.moreGames);
}

}  // namespace
}  // namespace wb
