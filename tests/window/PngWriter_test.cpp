/*
 * Checks the PNG writer by decoding its output with a small reader and comparing pixels, then
 * checks whole screenshots the same way. The reader uses the writer's own checksum functions, so a
 * separate test pins those to known values. The screenshot tests build a scene, save it to a
 * temporary file, decode that file and look at chosen pixels, which covers the rendering, the row
 * order and the render scale in one pass.
 */
#include "platform/window/PngWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/window/WindowApp.h"
#include "tests/window/RenderFixture.h"

namespace wb {
namespace {

// PNG stores its numbers with the highest byte first. The caller must make sure that four bytes
// remain at the position.
std::uint32_t be32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) |
         (std::uint32_t{d[at + 2]} << 8) | d[at + 3];
}

// A reader for exactly what the writer makes: IHDR, one IDAT of stored deflate blocks, IEND.
// Checks every chunk's CRC and the zlib checksum; returns RGB rows, filter bytes removed.
struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  // Empty on success. After a failure it names the check that failed, and the size stays 0 with no
  // pixels.
  std::string error;
};

Decoded decode(const std::vector<std::uint8_t>& png) {
  Decoded out;
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The length test comes first, as comparing eight bytes of a shorter file would read past its
  // end.
  if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin()))
    return {0, 0, {}, "signature"};
  std::vector<std::uint8_t> z;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 bytes is the least
  // that can still be one.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    std::uint32_t length = be32(png, at);
    std::string type(png.begin() + static_cast<long>(at) + 4,
                     png.begin() + static_cast<long>(at) + 8);
    // The CRC covers type and data but not the length field, hence the start at 4 and the 4 extra
    // bytes.
    std::uint32_t crc = PngWriter::crc32(&png[at + 4], length + 4);
    if (crc != be32(png, at + 8 + length)) return {0, 0, {}, "crc of " + type};
    if (type == "IHDR")
      out.width = static_cast<int>(be32(png, at + 8)),
      out.height = static_cast<int>(be32(png, at + 12));
    // The compressed stream is collected first and unpacked after the loop, since chunk borders
    // mean nothing to it.
    if (type == "IDAT")
      z.insert(z.end(), png.begin() + static_cast<long>(at) + 8,
               png.begin() + static_cast<long>(at + 8 + length));
    at += 12 + length;
  }
  std::vector<std::uint8_t> raw;
  // Skips the two-byte zlib header.
  std::size_t pos = 2;
  for (bool last = false; !last;) {
    // Each stored block starts with 5 bytes: the last-block flag in bit 0, the length with its low
    // byte first, and the same length with all bits inverted as a check.
    last = z[pos] & 1;
    std::size_t n = static_cast<std::size_t>(z[pos + 1] | (z[pos + 2] << 8));
    if (static_cast<std::size_t>((z[pos + 3] | (z[pos + 4] << 8)) ^ 0xFFFF) != n)
      return {0, 0, {}, "block length"};
    raw.insert(raw.end(), z.begin() + static_cast<long>(pos) + 5,
               z.begin() + static_cast<long>(pos + 5 + n));
    pos += 5 + n;
  }
  // The position is now just behind the last block, where the checksum of the unpacked bytes
  // stands, filter bytes included.
  if (be32(z, pos) != PngWriter::adler32(raw)) return {0, 0, {}, "adler"};
  // Each row is one filter byte and three bytes per pixel, 901 for a width of 300. The filter byte
  // is dropped and not applied, so the pixels are right only for unfiltered rows.
  std::size_t row = static_cast<std::size_t>(out.width) * 3 + 1;
  for (int y = 0; y < out.height; ++y)
    out.rgb.insert(out.rgb.end(), raw.begin() + static_cast<long>(y * row + 1),
                   raw.begin() + static_cast<long>((y + 1) * row));
  return out;
}

TEST(PngWriter, KnownChecksums) {
  const std::uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(PngWriter::crc32(text, 9), 0xCBF43926u);
  EXPECT_EQ(PngWriter::adler32({'W', 'i', 'k', 'i', 'p', 'e', 'd', 'i', 'a'}), 0x11E60398u);
}

TEST(PngWriter, RoundTripsPixelsTopRowFirstAcrossSeveralDeflateBlocks) {
  // 120 rows of 901 bytes are 108120, and a stored block holds at most 65535.
  const int w = 300, h = 120;  // 108 kB of rows: two stored blocks
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Red holds the column and green the row, so swapped or flipped pixels show up. Red wraps at
      // 256, which makes column 299 read 43. The alpha of 128 must be dropped without darkening
      // the colours.
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 7,
      p[3] = 128;
    }
  Decoded d = decode(PngWriter::encode(w, h, rgba));
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.width, w);
  ASSERT_EQ(d.height, h);
  for (int y : {0, 1, h - 1})
    for (int x : {0, 255, w - 1}) {
      const std::uint8_t* p = &d.rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      EXPECT_EQ(p[0], static_cast<std::uint8_t>(x));
      EXPECT_EQ(p[1], static_cast<std::uint8_t>(y));
      EXPECT_EQ(p[2], 7);
    }
}

TEST(PngWriter, RefusesAWrongPixelCountAndAnUnwritablePath) {
  std::string error;
  // 4 by 4 pixels need 64 bytes, not 10. The second call has the right count, so only its path can
  // fail.
  EXPECT_FALSE(PngWriter::write("/tmp/x.png", 4, 4, std::vector<std::uint8_t>(10), error));
  EXPECT_NE(error, "");
  error.clear();
  EXPECT_FALSE(PngWriter::write("/no/such/dir/x.png", 1, 1, std::vector<std::uint8_t>(4), error));
  EXPECT_NE(error.find("/no/such/dir/x.png"), std::string::npos);
}

using Screenshot = RenderFixture;

TEST_F(Screenshot, SavesTheSceneWithItsTopLeftCornerAtTheTopLeft) {
  start([](Scene& s) {
    SceneObject& c = s.create("Canvas");
    c.add<Canvas>();
    c.add<RectTransform>().fill();
    SceneObject& corner = s.create("Corner", &c);
    corner.add<RectTransform>().at({0, 0}, {0, 0}, {480, 270});
    corner.add<Image>().color = Color::rgb(250, 20, 20);
  });
  std::string path = (std::filesystem::temp_directory_path() / "wb_screenshot_test.png").string();
  std::string error;
  ASSERT_TRUE(saveScreenshot(engine, 320, 180, path, error)) << error;
  std::ifstream file(path, std::ios::binary);
  Decoded d = decode({std::istreambuf_iterator<char>(file), {}});
  // Removed before the checks, as a failing ASSERT leaves the test at once and the file would stay
  // behind.
  std::filesystem::remove(path);
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.width, 320);
  EXPECT_EQ(d.height, 180);
  EXPECT_EQ(engine.screenSize(), (Vec2{320, 180}));
  auto red = [&](int x, int y) { return d.rgb[(static_cast<std::size_t>(y) * 320 + x) * 3] > 200; };
  EXPECT_TRUE(red(5, 5)) << "the corner image is in the top-left";
  EXPECT_FALSE(red(5, 170)) << "and not flipped to the bottom";
}

// The player's render scale reaches the screenshot as it does the window: a red box's edge
// drawn at a quarter of the resolution and stretched blurs over several pixels, at full
// resolution it is sharp; --render-scale (the override) wins over the setting.
TEST_F(Screenshot, FollowsThePlayersRenderScaleUnlessTheCommandLineSetsOne) {
  start([](Scene& s) {
    s.create("Camera").add<Camera>().fieldOfView = 60;
    SceneObject& box = s.create("Box");
    box.localPosition = {0.5f, 0, 5};
    auto& m = box.add<MeshRenderer>();
    m.primitive = Primitive::Box;
    m.material->color = Color::rgb(230, 30, 30);
    // Without lighting the box has one flat red, so a pixel between the two colours can only come
    // from blending at an edge.
    m.material->unlit = true;
  });
  // Pixels along the middle row that are neither the box's red nor the backdrop's colour.
  auto blendedPixels = [&](std::optional<float> override) {
    std::string path = (std::filesystem::temp_directory_path() / "wb_scale_test.png").string();
    std::string error;
    EXPECT_TRUE(saveScreenshot(engine, 320, 180, path, error, override)) << error;
    std::ifstream file(path, std::ios::binary);
    Decoded d = decode({std::istreambuf_iterator<char>(file), {}});
    std::filesystem::remove(path);
    const std::size_t row = 90 * 320 * 3;
    auto pixel = [&](int x) { return &d.rgb[row + static_cast<std::size_t>(x) * 3]; };
    // Column 2 stands for the backdrop and column 170 for the box; moving the box or the camera
    // means choosing these again.
    const std::uint8_t* back = pixel(2);
    const std::uint8_t* red = pixel(170);
    // A difference of up to 6 in a channel still counts as the same colour, so rounding is not
    // taken for blending.
    auto same = [](const std::uint8_t* a, const std::uint8_t* b) {
      for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 6) return false;
      return true;
    };
    int blended = 0;
    for (int x = 0; x < 320; ++x) blended += !same(pixel(x), back) && !same(pixel(x), red);
    return blended;
  };
  AppServices::Graphics quarter = engine.app().graphics();
  quarter.renderScaleAuto = false;
  quarter.renderScale = 0.25f;
  engine.app().setGraphics(quarter);
  const int soft = blendedPixels(std::nullopt);
  // Taken while the setting is still a quarter, so matching the full-scale count below shows that
  // the override won.
  const int overridden = blendedPixels(1.0f);
  quarter.renderScale = 1;
  engine.app().setGraphics(quarter);
  const int sharp = blendedPixels(std::nullopt);
  EXPECT_GE(soft, sharp + 4) << soft << " blended pixels at a quarter, " << sharp << " at full";
  EXPECT_EQ(overridden, sharp);
}

}  // namespace
}  // namespace wb
