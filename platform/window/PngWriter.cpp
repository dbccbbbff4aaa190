/*
 * Builds a complete PNG in memory and optionally saves it. Pixels become filtered scanlines, those
 * are wrapped in a zlib stream of stored blocks, and the stream goes into a chunk between the
 * header and end chunks. Two checksums are involved: Adler-32 over the raw scanlines inside the
 * stream, and CRC-32 over each chunk.
 */
#include "platform/window/PngWriter.h"

#include <array>
#include <fstream>

namespace wb {
namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data, so start is taken
// after the length is written.
void chunk(std::vector<std::uint8_t>& out, const char type[4],
           const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, PngWriter::crc32(out.data() + start, out.size() - start));
}

}  // namespace

// The complement on entry undoes the one on return, so passing an earlier result as crc continues
// the checksum over data split into pieces.
std::uint32_t PngWriter::crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = kTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half of the result;
// empty data gives 1.
std::uint32_t PngWriter::adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::encode(int width, int height,
                                            const std::vector<std::uint8_t>& rgba) {
  // Raw scanlines: filter byte 0, then RGB.
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(height) * (1 + width * 3));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      raw.insert(raw.end(), p, p + 3);
    }
  }
  std::vector<std::uint8_t> z = {0x78, 0x01};
  constexpr std::size_t kBlock = 65535;
  // A stored block's length field has 16 bits, hence the 65535 limit: 70000 raw bytes make blocks
  // of 65535 and 4465, with only the second flagged as last. The pos == 0 test still emits one
  // empty final block when there is no data.
  for (std::size_t pos = 0; pos < raw.size() || pos == 0; pos += kBlock) {
    std::size_t n = std::min(kBlock, raw.size() - pos);
    bool last = pos + n >= raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n & 0xFF));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    // Deflate wants the length repeated as its ones' complement, low byte first: 4465 is 71 11 in
    // hex, followed by 8E EE.
    z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
    z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
             raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
    if (last) break;
  }
  put32(z, adler32(raw));

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put32(header, static_cast<std::uint32_t>(width));
  put32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", {});
  return png;
}

bool PngWriter::write(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba, std::string& error) {
  // encode indexes four bytes per pixel from the dimensions alone, so the buffer size has to match
  // before it runs.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "the image has no pixels or the wrong number of them";
    return false;
  }
  std::vector<std::uint8_t> png = encode(width, height, rgba);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot write \"" + path + "\"";
    return false;
  }
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Flushing here brings out errors, such as a full disk, that buffered output would otherwise
  // show only at close.
  if (!file.flush()) {
    error = "writing \"" + path + "\" failed";
    return false;
  }
  return true;
}

}  // namespace wb
