#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wb {

// Writes opaque 8-bit RGB PNG files from RGBA pixels (rows top first; alpha is dropped).
// The image data goes into stored (uncompressed) deflate blocks, so no compression library
// is needed; files are about the size of the raw pixels.
class PngWriter {
 public:
  static std::vector<std::uint8_t> encode(int width, int height,
                                          const std::vector<std::uint8_t>& rgba);
  static bool write(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba, std::string& error);
  static std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
  static std::uint32_t adler32(const std::vector<std::uint8_t>& data);
};

}  // namespace wb
