#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace wb {

// Glyphs of one TrueType font rendered by FreeType at exact pixel sizes into a single-channel
// atlas, on demand. Text is drawn at its real on-screen size, so it stays crisp at every
// canvas scale; bold is the regular outline emboldened. Metrics are in pixels, y down from
// the baseline for bearings as FreeType gives them (bearingY up).
class FontAtlas {
 public:
  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, 0..1
    int width = 0, height = 0;             // bitmap size
    int bearingX = 0, bearingY = 0;        // pen to bitmap's top-left (bearingY up)
    float advance = 0;
  };
  struct Metrics {
    float ascender = 0, descender = 0, lineHeight = 0;  // descender negative
  };

  static constexpr int kAtlasSize = 2048;

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  bool load(const std::string& path, std::string& error);
  bool loaded() const { return face_ != nullptr; }

  // Nullptr when the atlas is full or the font has no such glyph (and no fallback box).
  const Glyph* glyph(char32_t codepoint, int pixelSize, bool bold);
  Metrics metrics(int pixelSize);
  float measure(const std::u32string& text, int pixelSize, bool bold);

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // True once after glyphs were added or the atlas was cleared.
  bool takeDirty();
  // Drops every glyph when the atlas is more than `fraction` full; call between frames.
  void trimIfFull(float fraction = 0.8f);

  static std::u32string decodeUtf8(std::string_view text);

 private:
  struct Face;
  bool setSize(int pixelSize);
  bool place(int w, int h, int& x, int& y);
  void clear();

  std::unique_ptr<Face> face_;
  std::vector<std::uint8_t> pixels_;
  std::map<std::tuple<char32_t, int, bool>, Glyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int currentSize_ = 0;
  bool dirty_ = true;
};

}  // namespace wb
