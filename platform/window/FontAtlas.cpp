/*
 * Turns characters into bitmaps the first time they are asked for and keeps them packed in one
 * atlas image. glyph() looks in the cache first; on a miss it sets the face's size, renders, finds
 * room with place() and copies the pixels in. A load() must succeed before any of that, as
 * setSize() refuses without a face. Glyph pointers hold until clear(), which both load() and
 * trimIfFull() can reach.
 */
#include "platform/window/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>

namespace wb {

// The face belongs to the library, so it is released first. The null checks let a load() that
// failed halfway clean up just what it had opened.
struct FontAtlas::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {
constexpr int kPadding = 1;
}

FontAtlas::FontAtlas() : pixels_(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0) {}
FontAtlas::~FontAtlas() = default;

bool FontAtlas::load(const std::string& path, std::string& error) {
  auto f = std::make_unique<Face>();
  if (FT_Init_FreeType(&f->library) != 0) {
    error = "FreeType could not start";
    return false;
  }
  if (FT_New_Face(f->library, path.c_str(), 0, &f->face) != 0) {
    error = "cannot open the font \"" + path + "\"";
    return false;
  }
  face_ = std::move(f);
  clear();
  return true;
}

bool FontAtlas::setSize(int pixelSize) {
  if (!face_) return false;
  // The size is remembered only after FreeType accepts it, so a refused size is tried again on the
  // next call.
  if (pixelSize == currentSize_) return true;
  if (FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  currentSize_ = pixelSize;
  return true;
}

FontAtlas::Metrics FontAtlas::metrics(int pixelSize) {
  if (!setSize(pixelSize)) return {};
  const FT_Size_Metrics& m = face_->face->size->metrics;
  // 26.6 fixed point; a face's metrics are far below float's exact-integer range.
  return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
          static_cast<float>(m.height) / 64.0f};
}

bool FontAtlas::place(int w, int h, int& x, int& y) {
  // Glyphs fill a shelf left to right, and a new shelf starts below the tallest glyph of the last.
  // With shelfX_ at 2030, a glyph 20 wide needs 2051 of 2048 pixels, so it moves down.
  if (shelfX_ + w + kPadding > kAtlasSize) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_ + kPadding;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPadding > kAtlasSize || w > kAtlasSize) return false;
  x = shelfX_, y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const FontAtlas::Glyph* FontAtlas::glyph(char32_t codepoint, int pixelSize, bool bold) {
  auto key = std::make_tuple(codepoint, pixelSize, bold);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  if (!setSize(pixelSize)) return nullptr;
  FT_Face face = face_->face;
  // A character the font lacks gives index 0, which loads the font's fallback glyph instead of
  // failing.
  FT_UInt index = FT_Get_Char_Index(face, codepoint);
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return nullptr;
  FT_GlyphSlot slot = face->glyph;
  FT_Pos extra = 0;
  if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // Outline units are 64ths of a pixel: 22 pixels thickens by 64, one whole pixel, and sizes of
    // 11 or less stay at 32, half a pixel. The advance grows by the same amount.
    extra = std::max<FT_Pos>(pixelSize * 64 / 22, 32);
    FT_Outline_Embolden(&slot->outline, extra);
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
  const FT_Bitmap& bm = slot->bitmap;
  Glyph g;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.bearingX = slot->bitmap_left;
  g.bearingY = slot->bitmap_top;
  g.advance = static_cast<float>(slot->advance.x + extra) / 64.0f;
  // A glyph with no bitmap, such as a space, takes no atlas room but is still cached for its
  // advance.
  if (g.width > 0 && g.height > 0) {
    int x = 0, y = 0;
    if (!place(g.width, g.height, x, y)) return nullptr;
    // FreeType's rows are `pitch` bytes apart, which may exceed the width, so each row is copied
    // on its own.
    for (int row = 0; row < g.height; ++row)
      std::copy_n(bm.buffer + row * bm.pitch, g.width,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * kAtlasSize + x);
    const float s = 1.0f / kAtlasSize;
    g.u0 = static_cast<float>(x) * s, g.v0 = static_cast<float>(y) * s;
    g.u1 = static_cast<float>(x + g.width) * s, g.v1 = static_cast<float>(y + g.height) * s;
    dirty_ = true;
  }
  return &glyphs_.emplace(key, g).first->second;
}

float FontAtlas::measure(const std::u32string& text, int pixelSize, bool bold) {
  float w = 0;
  for (char32_t c : text)
    if (const Glyph* g = glyph(c, pixelSize, bold)) w += g->advance;
  return w;
}

bool FontAtlas::takeDirty() {
  bool d = dirty_;
  dirty_ = false;
  return d;
}

void FontAtlas::trimIfFull(float fraction) {
  // Fullness is judged by where the open shelf starts: at 0.8, the atlas clears once that is past
  // row 1638.
  if (static_cast<float>(shelfY_) > fraction * kAtlasSize) clear();
}

void FontAtlas::clear() {
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  dirty_ = true;
}

std::u32string FontAtlas::decodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
      out.push_back(U'\uFFFD');  // a stray or cut-off byte shows as a replacement mark
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits; the loop adds six from each further byte. E2 82 AC gives
    // 2, then 82, then 20AC in hex, the euro sign.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Only the lead byte is skipped, so C3 41 gives a replacement mark and then still an A.
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace wb
