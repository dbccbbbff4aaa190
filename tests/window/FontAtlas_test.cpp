/*
 * Checks UTF-8 decoding by itself, then glyph size, text width and the reuse of a full atlas with
 * a real font. The fixture loads that font afresh for each test.
 */
#include "platform/window/FontAtlas.h"

#include <gtest/gtest.h>

#include "platform/window/GlWindow.h"
#include "tests/support/SkipUnlessCi.h"

namespace wb {
namespace {

TEST(FontAtlas, DecodesUtf8AndMarksBrokenBytes) {
  struct Case {
    std::string in;
    std::u32string out;
  };
  // Each byte that cannot be used gives one U+FFFD and decoding goes on at the next byte, so the
  // bracket after a lone \xC3 is kept.
  const Case cases[] = {
      {"A1 ", U"A1 "},
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},  // été
      {"\xE2\x82\xAC 5", U"\u20AC 5"},          // euro sign
      {"\xF0\x9F\x99\x82", U"\U0001F642"},      // four bytes
      {"a\xFFz", U"a\uFFFDz"},                  // stray byte
      {"\xE2\x82", U"\uFFFD\uFFFD"},            // cut off at the end
      {"\xC3(", U"\uFFFD("},                    // bad continuation
  };
  for (const Case& c : cases) EXPECT_EQ(FontAtlas::decodeUtf8(c.in), c.out) << c.in;
}

struct FontTest : ::testing::Test {
  void SetUp() override {
    std::string error;
    if (!font.load(GlWindow::fontPath(), error)) WB_SKIP_UNLESS_CI() << error;
  }
  FontAtlas font;
};

TEST_F(FontTest, GlyphsAreRenderedAtTheAskedPixelSize) {
  const FontAtlas::Glyph* small = font.glyph(U'H', 20, false);
  const FontAtlas::Glyph* large = font.glyph(U'H', 80, false);
  ASSERT_TRUE(small && large);
  EXPECT_NEAR(large->height, small->height * 4, 3);
  // 80 * 0.73 = 58.4, so 56.4 to 60.4 pixels pass.
  EXPECT_NEAR(large->height, 80 * 0.73, 2) << "capital height of the shipped font";
  EXPECT_EQ(font.glyph(U'H', 20, false), small) << "cached, not rendered again";
}

TEST_F(FontTest, BoldIsWiderThanRegular) {
  EXPECT_GT(font.measure(U"WAVEBREAK", 48, true), font.measure(U"WAVEBREAK", 48, false) * 1.02f);
}

TEST_F(FontTest, FullAtlasIsClearedBetweenFramesAndGlyphsComeBack) {
  int size = 300;
  // A null glyph means there is no room left. The size changes each round so that the cache cannot
  // answer, and the limit of 2000 ends the loop in any case.
  while (font.glyph(U'W', size, false) && size < 2000) {
    font.glyph(U'M', size, true);
    size += 7;
  }
  font.trimIfFull();
  EXPECT_TRUE(font.takeDirty());
  EXPECT_NE(font.glyph(U'W', 40, false), nullptr);
}

}  // namespace
}  // namespace wb
