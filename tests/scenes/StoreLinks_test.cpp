/*
 * Checks that the shipped store links load without a message and that only addresses of a few
 * accepted forms may be opened.
 */
#include "scenes/StoreLinks.h"

#include <gtest/gtest.h>

#include "platform/runtime/Log.h"

namespace wb {
namespace {

TEST(StoreLinks, ShippedFileGivesBothPagesWithoutAMessage) {
  Log log;
  const StoreLinks links = StoreLinks::load(log);
  // The streamed text is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_FALSE(links.rateUs.empty());
  EXPECT_FALSE(links.moreGames.empty());
  EXPECT_NE(links.rateUs, links.moreGames);
}

TEST(StoreLinks, OnlyHttpsAndStoreSchemesOpen) {
  for (const char* url : {"https://example.org/game#reviews", "market://details?id=a.b",
                          "itms-apps://apps.apple.com/app/id1", "amzn://apps/android?p=a.b"})
    EXPECT_TRUE(StoreLinks::openable(url)) << url;
  // Near misses are refused too: a scheme in capitals, a space or line break inside, or nothing
  // after the colon.
  for (const char* url :
       {"", "https:", "http://example.org", "file:///etc/passwd", "javascript:alert(1)",
        "intent://x", "https://a b", "market", "HTTPS://x", "https://x\n"})
    EXPECT_FALSE(StoreLinks::openable(url)) << url;
}

}  // namespace
}  // namespace wb
