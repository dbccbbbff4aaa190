/*
 * Collects coloured quads for rectangles, sprites and text and draws them in few GL calls. begin()
 * sets the projection and the y direction; the shape methods reduce their input to quads, and
 * quad() appends six vertices to the draw that drawFor() picks, joining an earlier one of the same
 * mode and texture where paint order allows. The queue reaches GL in flush(), which begin() also
 * calls for what is left from before. Textured shapes set texture_ before quad(), as drawFor()
 * reads it from there.
 */
#include "platform/window/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/window/SpriteShapes.h"

namespace wb {
namespace {

// Side in texels of a baked shape; the bake and the texture upload must use the same value.
constexpr int kSpriteTextureSize = 128;

// The width holds only for the pixel size the line was wrapped at, so a change of size means
// wrapping again.
struct Line {
  std::u32string text;
  float width;
};

// Greedy word wrap; explicit line breaks always break.
std::vector<Line> wrap(const std::u32string& text, float maxWidth, FontAtlas& font, int px,
                       bool bold) {
  std::vector<Line> lines;
  std::size_t start = 0;
  // `<=` lets an empty last paragraph through: "a\n" gives two lines and "" gives one, so the
  // result is never empty.
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    std::u32string paragraph = text.substr(start, end == std::u32string::npos ? end : end - start);
    std::u32string current;
    std::size_t i = 0;
    while (i <= paragraph.size()) {
      std::size_t space = paragraph.find(U' ', i);
      std::u32string word = paragraph.substr(i, space == std::u32string::npos ? space : space - i);
      std::u32string candidate = current.empty() ? word : current + U' ' + word;
      // The first word of a line is taken without a width check, so a single word wider than
      // maxWidth stands on its own line and sticks out; text() deals with that by shrinking.
      if (!current.empty() && font.measure(candidate, px, bold) > maxWidth) {
        lines.push_back({current, font.measure(current, px, bold)});
        current = word;
      } else {
        current = candidate;
      }
      if (space == std::u32string::npos) break;
      i = space + 1;
    }
    lines.push_back({current, font.measure(current, px, bold)});
    if (end == std::u32string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

// Needs the GL context current. The zero checks cover a batch whose init() never ran or stopped
// early.
SpriteBatch::~SpriteBatch() {
  for (auto& [name, tex] : spriteTextures_) glDeleteTextures(1, &tex);
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SpriteBatch::init(GlslDialect dialect, const std::string& fontPath, std::string& error) {
  const ShaderSource& ui = *shaderSource("ui");
  // Variant m is compiled with WB_MODE m, so the values of Mode must follow the numbering in the
  // "ui" fragment shader.
  for (int m = 0; m < kModes; ++m)
    if (!programs_[m].build(ui, dialect, error, ui.variants[static_cast<std::size_t>(m)]))
      return false;
  if (!font_.load(fontPath, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // With a buffer bound, the pointer argument is a byte offset into it. The indices used below are
  // the locations declared in the "ui" vertex shader, and the colour attribute reads r, g, b and a
  // as four adjacent floats.
  auto attrib = [](GLuint index, GLint count, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
  };
  attrib(0, 3, offsetof(Vertex, x));
  attrib(1, 2, offsetof(Vertex, u));
  attrib(2, 4, offsetof(Vertex, r));
  attrib(3, 4, offsetof(Vertex, shape));
  glBindVertexArray(0);

  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  // The pixels are single bytes in tightly packed rows; GL's default alignment of 4 would misread
  // rows whose width is not a multiple of four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED,
               GL_UNSIGNED_BYTE, font_.pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The full atlas has just been uploaded, so the dirty mark is dropped to spare the first flush a
  // repeat.
  font_.takeDirty();
  boundTexture_ = fontTexture_;
  return true;
}

void SpriteBatch::begin(const Mat4& proj, bool yUp) {
  // Queued quads belong to the old projection, and their glyph coordinates to the atlas as it
  // stands, so they are drawn before either changes.
  flush();
  font_.trimIfFull();
  yUp_ = yUp;
  proj_ = proj;
  // Uniforms belong to a program, so each mode's program must get the new projection; flush() sets
  // it when the mode is first used.
  std::fill(std::begin(projSet_), std::end(projSet_), false);
}

void SpriteBatch::uploadFont() {
  if (!font_.takeDirty()) return;
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, GL_RED,
                  GL_UNSIGNED_BYTE, font_.pixels().data());
  // Puts back the texture recorded in boundTexture_; otherwise bindTexture() could return early
  // and leave the next draw sampling the font atlas.
  glBindTexture(GL_TEXTURE_2D, boundTexture_);
}

void SpriteBatch::flush() {
  if (pending_ == 0) return;
  // Glyphs added while building these draws must reach the texture before they draw.
  uploadFont();
  // All draws share one upload and are told apart by their start: draws of 6 and 12 vertices begin
  // at 0 and 6. Both loops must walk draws_ in the same order.
  upload_.clear();
  for (std::size_t i = 0; i < pending_; ++i)
    upload_.insert(upload_.end(), draws_[i].vertices.begin(), draws_[i].vertices.end());
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Vertex)),
               upload_.data(), GL_STREAM_DRAW);
  GLint first = 0;
  for (std::size_t i = 0; i < pending_; ++i) {
    Draw& d = draws_[i];
    GlProgram& program = programs_[d.mode];
    program.use();
    if (!projSet_[d.mode]) {
      program.set("uProj", proj_);
      program.set("uTex", 0);
      projSet_[d.mode] = true;
    }
    if (textured(d.mode)) bindTexture(d.texture);
    const auto count = static_cast<GLsizei>(d.vertices.size());
    glDrawArrays(GL_TRIANGLES, first, count);
    first += count;
    ++drawCalls_;
    // Clearing keeps the vectors' capacity, and the Draw itself stays in draws_ for drawFor() to
    // reuse.
    d.vertices.clear();
    d.quads.clear();
  }
  glBindVertexArray(0);
  pending_ = 0;
}

void SpriteBatch::bindTexture(GLuint texture) {
  if (texture == boundTexture_) return;
  boundTexture_ = texture;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
}

// The joint bounds give a quick no; only when they are hit are the single quads tested.
// Comparisons are strict, so rectangles that merely share an edge do not overlap: one ending at x
// = 10 and one starting there may swap order.
bool SpriteBatch::Draw::overlaps(const Rect& r) const {
  auto meet = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  if (!meet(bounds, r)) return false;
  return std::any_of(quads.begin(), quads.end(), [&](const Rect& q) { return meet(q, r); });
}

std::vector<SpriteBatch::Vertex>& SpriteBatch::drawFor(Mode mode, const Rect& bounds) {
  // Untextured modes record 0, so a leftover texture_ cannot keep their quads from sharing a draw.
  const GLuint texture = textured(mode) ? texture_ : 0;
  // Moving the quad before later draws changes nothing where none of them shares its pixels.
  // The earliest such draw leaves the later ones small, so that more quads may pass them.
  Draw* into = nullptr;
  // Walks from the newest draw back and stops at the first one the quad overlaps, since the quad
  // must be painted after it. The match is tested before the overlap because joining the
  // overlapped draw itself is fine: its vertices are drawn in the order they were added. A glyph
  // may thus slip past a solid draw it does not touch into an older glyph draw, but one lying on
  // that solid starts a new draw.
  for (std::size_t i = pending_; i-- > 0;) {
    Draw& d = draws_[i];
    if (d.mode == mode && d.texture == texture) into = &d;
    if (d.overlaps(bounds)) break;
  }
  if (!into) {
    // Slots below draws_.size() are left from earlier flushes with empty lists; mode, texture and
    // bounds are overwritten here.
    if (pending_ == draws_.size()) draws_.emplace_back();
    into = &draws_[pending_++];
    into->mode = mode;
    into->texture = texture;
    into->bounds = bounds;
  }
  const float x0 = std::min(into->bounds.x, bounds.x), y0 = std::min(into->bounds.y, bounds.y);
  const float x1 = std::max(into->bounds.x + into->bounds.w, bounds.x + bounds.w);
  const float y1 = std::max(into->bounds.y + into->bounds.h, bounds.y + bounds.h);
  into->bounds = {x0, y0, x1 - x0, y1 - y0};
  into->quads.push_back(bounds);
  return into->vertices;
}

// Bakes a shape on first use and keeps its texture by name until the destructor. It runs while
// quads are being queued, so it restores the recorded binding afterwards.
GLuint SpriteBatch::spriteTexture(const std::string& name) {
  if (auto it = spriteTextures_.find(name); it != spriteTextures_.end()) return it->second;
  std::vector<std::uint8_t> texels = SpriteShapes::bake(name, kSpriteTextureSize);
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSpriteTextureSize, kSpriteTextureSize, 0, GL_RED,
               GL_UNSIGNED_BYTE, texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, boundTexture_);
  spriteTextures_.emplace(name, tex);
  return tex;
}

void SpriteBatch::quad(const Rect& r, float u0, float v0, float u1, float v1, Color c,
                       const float (&shape)[4], Mode mode, float rotation) {
  // In y-up space the rectangle's top edge is y + h; texture rows still run top to bottom.
  float top = yUp_ ? r.y + r.h : r.y, bottom = yUp_ ? r.y : r.y + r.h;
  // Clockwise as seen: with y down that is the positive sense, with y up the negative.
  const float turn = (yUp_ ? -rotation : rotation) * kDegToRad;
  // The turn is about the rectangle's centre, and texture coordinates stay with their corners.
  const float cosT = std::cos(turn), sinT = std::sin(turn);
  const Vec2 centre = r.center();
  Vertex corners[4];
  auto corner = [&](Vertex& out, float x, float y, float u, float v) {
    const float dx = x - centre.x, dy = y - centre.y;
    out = {centre.x + dx * cosT - dy * sinT,
           centre.y + dx * sinT + dy * cosT,
           0,
           u,
           v,
           c.r,
           c.g,
           c.b,
           c.a,
           {shape[0], shape[1], shape[2], shape[3]}};
  };
  corner(corners[0], r.x, top, u0, v0);
  corner(corners[1], r.x + r.w, top, u1, v0);
  corner(corners[2], r.x + r.w, bottom, u1, v1);
  corner(corners[3], r.x, bottom, u0, v1);
  // Overlap tests need the upright box round the turned corners: a 10 by 10 quad at 45 degrees
  // covers about 14.1 by 14.1.
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vertex& v : corners) {
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
  std::vector<Vertex>& out = drawFor(mode, {x0, y0, x1 - x0, y1 - y0});
  // Two triangles sharing the diagonal from corner 0 to corner 2, written out in full as there is
  // no index buffer.
  for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(corners[i]);
}

void SpriteBatch::roundedRect(const Rect& r, Color c, float radius, float softness, float fill) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (r.w <= 0 || r.h <= 0 || fill <= 0 || c.a <= 0) return;
  // Soft edges spread past the rectangle, so the quad grows by the softness.
  float grow = std::max(softness, yUp_ ? 0.0f : 1.0f);
  // A partial fill cuts the right side straight, so that side gets no growth: width 100, fill 0.5
  // and grow 1 span -1 to 50, while a full one spans -1 to 101.
  Rect q{r.x - grow, r.y - grow, r.w * fill + grow * (fill < 1 ? 1 : 2), r.h + 2 * grow};
  float hw = r.w * 0.5f, hh = r.h * 0.5f;
  // The half sizes are those of the whole rectangle, so a partial fill crops the shape instead of
  // squeezing its corners.
  float shape[4] = {hw, hh, radius, softness};
  const Vec2 centre = r.center();
  // Local coordinates are relative to the whole rectangle's centre.
  auto piece = [&](const Rect& p, Mode mode) {
    float v0 = p.y - centre.y, v1 = p.y + p.h - centre.y;
    if (yUp_) std::swap(v0, v1);  // quad() puts v0 at the upper edge, here the larger y
    quad(p, p.x - centre.x, v0, p.x + p.w - centre.x, v1, c, shape, mode);
  };
  // Only the band round the edge needs the shape's distance; inside it is a solid fill.
  const float band = std::max(std::min(radius, std::min(hw, hh)), softness) + 2 * grow;
  // For 100 by 40 with y down, radius 8 and softness 1, grow is 1 and band is 8 + 2 = 10, so the
  // inner part runs from (9, 9) to (91, 31), past the corner arcs and the soft edge.
  const Rect inner{q.x + band, q.y + band, q.w - 2 * band, q.h - 2 * band};
  if (fill < 1 || inner.w <= 0 || inner.h <= 0) {
    piece(q, kRoundedRect);
    return;
  }
  // The five pieces meet without overlapping, so a translucent colour is not blended twice
  // anywhere.
  piece({q.x, q.y, q.w, band}, kRoundedRect);
  piece({q.x, inner.y + inner.h, q.w, band}, kRoundedRect);
  piece({q.x, inner.y, band, inner.h}, kRoundedRect);
  piece({inner.x + inner.w, inner.y, band, inner.h}, kRoundedRect);
  piece(inner, kSolid);
}

// The gradient and fade names are handled first, then unknown names become rounded rectangles;
// only baked shapes use the rotation.
void SpriteBatch::sprite(const Rect& r, const std::string& name, Color c, float fill,
                         float rotation) {
  if (name == kGradientSprite) {
    gradient({r.x, r.y, r.w * std::clamp(fill, 0.0f, 1.0f), r.h}, c);
    return;
  }
  if (name == kFadeSprite) {
    unitQuad(r, c, kFade);
    return;
  }
  if (!SpriteShapes::known(name)) {
    // The corner radius is 18% of the shorter side: 9 for a 50 by 100 rectangle.
    roundedRect(r, c, std::min(r.w, r.h) * 0.18f, 1, fill);
    return;
  }
  texture_ = spriteTexture(name);
  fill = std::clamp(fill, 0.0f, 1.0f);
  // Shapes are square: fit the largest centred square.
  float side = std::min(r.w, r.h);
  // The fill shortens the square here and the u range below by the same share, so the shape is
  // cropped, not squeezed: 100 by 60 at fill 0.5 gives a 30 by 60 quad at x offset 20, showing u
  // from 0 to 0.5.
  Rect s{r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side * fill, side};
  float none[4] = {0, 0, 0, 0};
  quad(s, 0, 0, fill, 1, c, none, kDistance, rotation);
}

void SpriteBatch::gradient(const Rect& r, Color c) {
  unitQuad(r, c, kGradient);
}

// Local coordinates run from 0 to 1 with v = 0 at the upper edge, which is what the gradient and
// fade shaders expect; they ignore the shape values.
void SpriteBatch::unitQuad(const Rect& r, Color c, Mode mode) {
  float none[4] = {0, 0, 0, 0};
  quad(r, 0, 0, 1, 1, c, none, mode);
}

float SpriteBatch::textWidth(const std::string& utf8, float pixelSize, bool bold) {
  // Rounded to a whole size of at least 1 just as text() does, so the measured width matches what
  // is drawn unless text() has to shrink.
  int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
  return font_.loaded() ? font_.measure(FontAtlas::decodeUtf8(utf8), px, bold) : 0;
}

void SpriteBatch::text(const Rect& r, const std::string& utf8, float pixelSize, bool bold, Color c,
                       TextAlign align) {
  int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
  if (utf8.empty() || c.a <= 0 || !font_.loaded()) return;
  texture_ = fontTexture_;
  const std::u32string text = FontAtlas::decodeUtf8(utf8);
  std::vector<Line> lines = wrap(text, r.w, font_, px, bold);
  // A word wider than the box cannot wrap: the text shrinks until its widest line fits, so a
  // long number stays inside its chip instead of running over its neighbours.
  for (int tries = 0; tries < 4 && r.w > 0; ++tries) {
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    if (widest <= r.w || px <= 1) break;
    // Scales the size by the overshoot: 20 px with a widest line of 90 in a box of 60 gives
    // floor(13.3) = 13. Widths need not scale exactly with size and the wrapping may change, hence
    // the repeated tries; after the fourth the text is drawn as it is.
    px = std::max(1, static_cast<int>(std::floor(static_cast<float>(px) * r.w / widest)));
    lines = wrap(text, r.w, font_, px, bold);
  }
  FontAtlas::Metrics m = font_.metrics(px);
  float lineHeight = std::round(m.lineHeight);
  // The first line counts from ascender to descender, each further one adds a line height. With
  // 15, -5 and 24, two lines take 44; centred in a box 100 high at y = 0, the first baseline is 28
  // + 15 = 43.
  float textHeight = m.ascender - m.descender + lineHeight * static_cast<float>(lines.size() - 1);
  float baseline = std::round(r.y + (r.h - textHeight) * 0.5f + m.ascender);
  float none[4] = {0, 0, 0, 0};
  for (const Line& line : lines) {
    float x = align == TextAlign::Left    ? r.x
              : align == TextAlign::Right ? r.x + r.w - line.width
                                          : r.x + (r.w - line.width) * 0.5f;
    x = std::round(x);
    for (char32_t ch : line.text) {
      const FontAtlas::Glyph* g = font_.glyph(ch, px, bold);
      // A character without a glyph is skipped and takes no width; one with an empty bitmap only
      // moves the pen.
      if (!g) continue;
      if (g->width > 0) {
        // bearingY is the distance from the baseline up to the glyph's top, subtracted because y
        // grows downwards in this layout.
        Rect q{x + static_cast<float>(g->bearingX), baseline - static_cast<float>(g->bearingY),
               static_cast<float>(g->width), static_cast<float>(g->height)};
        quad(q, g->u0, g->v0, g->u1, g->v1, c, none, kMask);
      }
      x += g->advance;
    }
    baseline += lineHeight;
  }
}

int SpriteBatch::lineCount(const std::string& utf8, float width, float pixelSize, bool bold) {
  // wrap() would report one line for an empty string; here it counts as none.
  if (utf8.empty() || !font_.loaded()) return 0;
  const int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
  // Counts at the requested size, without the shrinking text() applies to words that are too wide.
  return static_cast<int>(wrap(FontAtlas::decodeUtf8(utf8), width, font_, px, bold).size());
}

float SpriteBatch::lineHeight(float pixelSize) {
  const int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
  // The same rounded step text() uses between baselines; without a font the requested size stands
  // in for it.
  return font_.loaded() ? std::round(font_.metrics(px).lineHeight) : pixelSize;
}

}  // namespace wb
