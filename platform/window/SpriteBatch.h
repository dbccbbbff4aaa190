#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/window/FontAtlas.h"
#include "platform/window/GlApi.h"
#include "platform/window/GlProgram.h"

namespace wb {

// Batches flat quads through the "ui" program: rounded rectangles with soft edges and
// shadows, sprite shapes, gradients and text. Used for the UI in screen pixels (origin
// top-left, y down) and for world sprites in their local units (y up). Each kind of quad has
// its own variant of the program (a software rasterizer shades every side of a branch), so a
// plain fill costs no more than its colour. A quad joins the latest pending draw of its kind
// and texture unless a draw after that one overlaps it: blending still happens in painter's
// order wherever quads share pixels, with a few draws per frame. Draws go out at flush() and
// at begin().
class SpriteBatch {
 public:
  static constexpr const char* kGradientSprite = "gradient";
  // A shade that fades from its colour at the left to clear at the right.
  static constexpr const char* kFadeSprite = "fade_right";

  SpriteBatch() = default;
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  bool init(GlslDialect dialect, const std::string& fontPath, std::string& error);

  // Starts drawing with `proj` from the quad space to clip space.
  void begin(const Mat4& proj, bool yUp);
  void flush();
  // Draw calls made since the last reset.
  int drawCalls() const { return drawCalls_; }
  void resetDrawCalls() { drawCalls_ = 0; }

  // `fill` keeps the part left of that fraction of the width (the shape stays whole).
  void roundedRect(const Rect& r, Color c, float radius, float softness = 1, float fill = 1);
  // A known sprite shape by name, the backdrop gradient or the fading shade; unknown names
  // draw as a rounded rectangle. A known shape turns `rotation` degrees clockwise (as seen)
  // about its centre.
  void sprite(const Rect& r, const std::string& name, Color c, float fill = 1, float rotation = 0);
  void gradient(const Rect& r, Color c);
  // Text of `pixelSize`, wrapped at word breaks to the rectangle's width, vertically centred.
  void text(const Rect& r, const std::string& utf8, float pixelSize, bool bold, Color c,
            TextAlign align);
  // How many lines text() breaks `utf8` into at `width`, and the height of one line.
  int lineCount(const std::string& utf8, float width, float pixelSize, bool bold);
  float lineHeight(float pixelSize);
  // The width of `utf8` on one line, in the quad space's units.
  float textWidth(const std::string& utf8, float pixelSize, bool bold);

 private:
  struct Vertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
    float shape[4];
  };
  // The program variant of each kind, in the order of the "ui" shader's variants.
  enum Mode { kRoundedRect, kMask, kDistance, kGradient, kFade, kSolid, kModes };
  static_assert(kModes == kUiModes);
  // Pending quads of one kind and texture, with the bounds of each so later quads can tell
  // whether they may be drawn before those in between.
  struct Draw {
    Mode mode;
    GLuint texture;
    std::vector<Vertex> vertices;
    std::vector<Rect> quads;
    Rect bounds;
    bool overlaps(const Rect& r) const;
  };

  void quad(const Rect& r, float u0, float v0, float u1, float v1, Color c, const float (&shape)[4],
            Mode mode, float rotation = 0);
  // The whole rectangle with local coordinates 0..1 from its top-left corner.
  void unitQuad(const Rect& r, Color c, Mode mode);
  // The pending draw a quad of `mode` with `bounds` goes into.
  std::vector<Vertex>& drawFor(Mode mode, const Rect& bounds);
  void bindTexture(GLuint texture);
  GLuint spriteTexture(const std::string& name);
  void uploadFont();

  static bool textured(Mode mode) { return mode == kMask || mode == kDistance; }
  GlProgram programs_[kModes];
  bool projSet_[kModes] = {};
  Mat4 proj_;
  GLuint vao_ = 0, vbo_ = 0, fontTexture_ = 0;
  GLuint boundTexture_ = 0;
  GLuint texture_ = 0;  // what textured quads sample from now on
  std::map<std::string, GLuint> spriteTextures_;
  std::vector<Draw> draws_;
  std::size_t pending_ = 0;  // draws_ in use; the rest keep their storage for the next frame
  std::vector<Vertex> upload_;
  FontAtlas font_;
  bool yUp_ = false;
  int drawCalls_ = 0;
};

}  // namespace wb
