/*
 * Each icon is a function from a point in the sprite's square to a signed distance, put together
 * from circles, rings, boxes, segments and polygons with unite() and cut(). One name table holds
 * these functions and the public methods read it, so an entry added there is listed, recognised,
 * measured and baked with no further change. Joining shapes keeps the sign right, but the size of
 * the result may differ from the true distance. bake() uses only the range within a quarter unit
 * of the edge and clamps the rest. No shape keeps state between calls.
 */
#include "platform/window/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace wb {
namespace {

float len(Vec2 p) {
  return p.length();
}
float dot2(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
Vec2 absv(Vec2 p) {
  return {std::abs(p.x), std::abs(p.y)};
}
// Turns the point clockwise with y up: (1, 0) by 90 degrees gives (0, -1). A shape evaluated at
// the turned point therefore appears turned the other way, counter-clockwise.
Vec2 rotate(Vec2 p, float degrees) {
  float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

float circle(Vec2 p, Vec2 c, float r) {
  return len(p - c) - r;
}
float ring(Vec2 p, Vec2 c, float r, float halfWidth) {
  return std::abs(len(p - c) - r) - halfWidth;
}
float box(Vec2 p, Vec2 c, Vec2 half, float radius = 0) {
  // `half` includes the rounding: the box shrinks by `radius` here and grows by it again at the
  // end. With half 0.5 and radius 0.1, a point 0.5 to the side gives q.x = 0.1, and so distance 0.
  Vec2 q = absv(p - c) - half + Vec2{radius, radius};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return len(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// A thick line from a to b with round ends.
float segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  Vec2 pa = p - a, ba = b - a;
  // The clamp makes points beyond an end measure to that end, which rounds it. a and b must
  // differ, or this divides zero by zero.
  float h = std::clamp(dot2(pa, ba) / dot2(ba, ba), 0.0f, 1.0f);
  return len(pa - ba * h) - halfWidth;
}
// Signed distance to a closed polygon (even-odd inside test).
float polygon(Vec2 p, const std::vector<Vec2>& poly) {
  float best = 1e9f;
  bool inside = false;
  // j trails i by one and starts at the last point, so the closing edge is included. Neighbouring
  // points must differ, as in segment().
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vec2 e = poly[j] - poly[i], w = p - poly[i];
    float h = std::clamp(dot2(w, e) / dot2(e, e), 0.0f, 1.0f);
    best = std::min(best, len(w - e * h));
    // Comparing both ends with the same strict test counts a shared corner once and skips level
    // edges, so the division by the height difference never meets zero.
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      inside = !inside;
  }
  return inside ? -best : best;
}
float triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return polygon(p, {a, b, c});
}
float unite(float a, float b) {
  return std::min(a, b);
}
// Removes b from a: at a point 0.3 inside a and 0.1 inside b, max(-0.3, 0.1) gives 0.1, which is
// outside.
float cut(float a, float b) {
  return std::max(a, -b);
}

float star(Vec2 p) {
  // Five points, outer radius 0.95, inner 0.42, one point straight up.
  constexpr int kPoints = 5;
  std::vector<Vec2> poly;
  for (int i = 0; i < kPoints * 2; ++i) {
    // Corners are 36 degrees apart, even ones on the outer radius. The shift down by 0.05 evens
    // out the margins, as the star reaches 0.95 up but only about 0.77 down from its middle.
    float a = kPi / 2 + static_cast<float>(i) * kPi / kPoints;
    float r = i % 2 == 0 ? 0.95f : 0.42f;
    poly.push_back({r * std::cos(a), r * std::sin(a) - 0.05f});
  }
  return polygon(p, poly);
}

float heart(Vec2 p) {
  // Folding x onto the right half lets one lobe and one half of the tip stand for both sides.
  Vec2 q{std::abs(p.x), p.y};
  float lobes = circle(q, {0.42f, 0.28f}, 0.45f);
  float tip = triangle(q, {0, -0.88f}, {0.83f, 0.12f}, {0, 0.3f});
  return unite(lobes, tip);
}

float speaker(Vec2 p) {
  float body = box(p, {-0.62f, 0}, {0.16f, 0.24f}, 0.04f);
  float cone = triangle(p, {-0.62f, 0}, {-0.1f, 0.62f}, {-0.1f, -0.62f});
  return unite(body, cut(cone, box(p, {-0.9f, 0}, {0.28f, 1})));
}

float arcs(Vec2 p, int count) {
  float d = 1e9f;
  for (int i = 0; i < count; ++i) {
    // Radii are 0.38 and 0.68 for two arcs, centred on the wide end of the speaker's cone. A count
    // of zero leaves the huge start value, which draws nothing.
    float a = ring(p, {-0.1f, 0}, 0.38f + 0.3f * static_cast<float>(i), 0.07f);
    // Only the right-hand part of each ring, inside a 90 degree wedge.
    float wedge = std::max(-(p.x + 0.1f) + std::abs(p.y) * 0.2f, std::abs(p.y) - (p.x + 0.1f));
    d = unite(d, std::max(a, wedge));
  }
  return d;
}

float note(Vec2 p) {
  float heads = unite(circle(rotate(p - Vec2{-0.42f, -0.55f}, 20), {}, 0.22f),
                      circle(rotate(p - Vec2{0.48f, -0.4f}, 20), {}, 0.22f));
  // Each stem starts at the height of its head's centre and overlaps the head's right edge, so no
  // gap shows. The right stem sits 0.15 higher, like its head and its end of the beam.
  float stems = unite(box(p, {-0.24f, 0.05f}, {0.06f, 0.6f}), box(p, {0.66f, 0.2f}, {0.06f, 0.6f}));
  float beam = segment(p, {-0.24f, 0.6f}, {0.66f, 0.75f}, 0.1f);
  return unite(unite(heads, stems), beam);
}

// `d` must be the icon's distance at the same p. A band of half-width 0.2 is cleared first, so the
// 0.08 line added afterwards keeps 0.12 of empty space on either side.
float slash(Vec2 p, float d) {
  float line = segment(p, {-0.8f, 0.8f}, {0.8f, -0.8f}, 0.08f);
  float gap = segment(p, {-0.8f, 0.8f}, {0.8f, -0.8f}, 0.2f);
  return unite(cut(d, gap), line);
}

float cross(Vec2 p, Vec2 c, float size, float halfWidth) {
  return unite(segment(p, c + Vec2{-size, -size}, c + Vec2{size, size}, halfWidth),
               segment(p, c + Vec2{-size, size}, c + Vec2{size, -size}, halfWidth));
}

// `dir` is 1 to point left or -1 to mirror it to the right; another size would also stretch the
// shape.
float chevron(Vec2 p, float dir) {
  Vec2 q{p.x * dir, p.y};
  return unite(segment(q, {0.3f, 0.6f}, {-0.3f, 0}, 0.14f),
               segment(q, {-0.3f, 0}, {0.3f, -0.6f}, 0.14f));
}

float lock(Vec2 p) {
  float body = box(p, {0, -0.3f}, {0.62f, 0.5f}, 0.12f);
  // Keeps the half of the ring above y = 0.25. The legs, as thick as the ring, run from 0.03 to
  // 0.27 and so bridge the space down to the body, whose top is at 0.2.
  float shackle = std::max(ring(p, {0, 0.25f}, 0.38f, 0.1f), -(p.y - 0.25f));
  float legs = unite(box(p, {-0.38f, 0.15f}, {0.1f, 0.12f}), box(p, {0.38f, 0.15f}, {0.1f, 0.12f}));
  float keyhole = unite(circle(p, {0, -0.2f}, 0.12f), box(p, {0, -0.42f}, {0.05f, 0.16f}));
  return cut(unite(body, unite(shackle, legs)), keyhole);
}

float hand(Vec2 p) {
  float palm = box(p, {0.05f, -0.45f}, {0.42f, 0.42f}, 0.2f);
  // The fingers start inside the palm, which hides their round lower ends.
  float index = segment(p, {-0.22f, -0.2f}, {-0.22f, 0.82f}, 0.15f);
  float fingers = unite(segment(p, {0.06f, -0.2f}, {0.06f, 0.2f}, 0.14f),
                        unite(segment(p, {0.3f, -0.25f}, {0.3f, 0.12f}, 0.13f),
                              segment(p, {0.5f, -0.3f}, {0.5f, 0.02f}, 0.12f)));
  float thumb = segment(p, {-0.3f, -0.55f}, {-0.68f, -0.2f}, 0.14f);
  return unite(unite(palm, index), unite(fingers, thumb));
}

float crosshair(Vec2 p) {
  float circleLine = ring(p, {}, 0.6f, 0.07f);
  float ticks = unite(unite(box(p, {0, 0.7f}, {0.06f, 0.25f}), box(p, {0, -0.7f}, {0.06f, 0.25f})),
                      unite(box(p, {0.7f, 0}, {0.25f, 0.06f}), box(p, {-0.7f, 0}, {0.25f, 0.06f})));
  return unite(unite(circleLine, ticks), circle(p, {}, 0.09f));
}

float coin(Vec2 p) {
  float disc = circle(p, {}, 0.9f);
  // The groove spans radii 0.63 to 0.73, leaving a rim out to 0.9.
  float groove = ring(p, {}, 0.68f, 0.05f);
  float mark = box(p, {0, 0}, {0.12f, 0.36f}, 0.06f);
  return cut(cut(disc, groove), mark);
}

float gun(Vec2 p) {
  float slide = box(p, {0.05f, 0.3f}, {0.8f, 0.17f}, 0.05f);
  // The negative angle turns the grip clockwise, so its lower end leans left, away from the sight.
  float grip = box(rotate(p - Vec2{-0.45f, -0.25f}, -15), {}, {0.2f, 0.42f}, 0.07f);
  float guard = std::max(ring(p, {-0.05f, -0.02f}, 0.2f, 0.05f), p.y - 0.13f);
  float sight = box(p, {0.72f, 0.5f}, {0.05f, 0.05f});
  return unite(unite(slide, grip), unite(guard, sight));
}

float gear(Vec2 p) {
  float a = std::atan2(p.y, p.x);
  // cos(a * 8) gives eight teeth; tripling and clamping it flattens their tops and the valleys
  // between, at radii 0.86 and 0.58. The 0.8 below scales the distance without moving the edge.
  float teeth = len(p) - (0.72f + 0.14f * std::clamp(std::cos(a * 8) * 3, -1.0f, 1.0f));
  return cut(teeth * 0.8f, circle(p, {}, 0.28f));
}

float restart(Vec2 p) {
  float arc = std::max(ring(p, {}, 0.58f, 0.11f), -std::max(p.x, -p.y));
  float head = triangle(p, {0.2f, 0.05f}, {0.95f, 0.05f}, {0.58f, -0.4f});
  return unite(arc, head);
}

float home(Vec2 p) {
  float roof = triangle(p, {-0.9f, 0.1f}, {0.9f, 0.1f}, {0, 0.85f});
  // The walls reach y = 0.12, just over the roof's base at 0.1, so the two join. The door goes
  // slightly below the floor and so opens at the bottom.
  float house = box(p, {0, -0.35f}, {0.6f, 0.47f});
  float door = box(p, {0, -0.55f}, {0.16f, 0.28f});
  return cut(unite(roof, house), door);
}

float car(Vec2 p) {
  float bodyShape = box(p, {0, -0.15f}, {0.9f, 0.22f}, 0.1f);
  float cabin = box(p, {-0.05f, 0.22f}, {0.45f, 0.2f}, 0.12f);
  float wheels = unite(circle(p, {-0.5f, -0.4f}, 0.2f), circle(p, {0.5f, -0.4f}, 0.2f));
  // The wells must be cut before the wheels are added, or they would remove the wheels too. The
  // radii 0.28 and 0.2 leave a gap of 0.08.
  float wells = unite(circle(p, {-0.5f, -0.4f}, 0.28f), circle(p, {0.5f, -0.4f}, 0.28f));
  return unite(cut(unite(bodyShape, cabin), wells), wheels);
}

// Four diagonal ticks round the crosshair, from `inner` to `outer` off the centre.
float hitTicks(Vec2 p, float inner, float outer, float halfWidth) {
  // Folding into one quadrant makes one tick serve for four. The point (0.5, 0.5) becomes 0.707
  // along the diagonal and 0 across it, the middle line of a tick from 0.4 to 0.85.
  Vec2 q = absv(p) * (1 / std::sqrt(2.0f));
  float along = q.x + q.y;  // distance along the diagonal through this quadrant
  return segment(Vec2{along, q.x - q.y}, {inner, 0}, {outer, 0}, halfWidth);
}

// A piece of a wide ring whose centre lies `below` units under the square's centre, bulging
// up, from -halfSpan to halfSpan across, with round ends: one arc of a circle drawn round a
// point off the sprite.
float arcPiece(Vec2 p, float below, float radius, float halfWidth, float halfSpan) {
  const Vec2 centre{0, -below};
  const Vec2 q{std::abs(p.x), p.y};
  // The min keeps asin in its domain when the span exceeds the radius. For a span of 0.8 and
  // radius 2.2 the angle is about 21 degrees.
  const float endAngle = std::asin(std::min(1.0f, halfSpan / radius));
  const Vec2 end = centre + Vec2{std::sin(endAngle), std::cos(endAngle)} * radius;
  // With x passed first, atan2 measures the angle from straight up. Beyond the end angle the
  // nearest part is the round cap, and both formulas agree on the border, so there is no step.
  if (std::atan2(q.x, q.y + below) <= endAngle) return ring(q, centre, radius, halfWidth);
  return circle(q, end, halfWidth);
}

using ShapeFn = std::function<float(Vec2)>;

// Built on first use and kept for the program's life, so references and iterators into it stay
// valid. Shapes that need parameters are wrapped in lambdas.
const std::map<std::string, ShapeFn>& table() {
  static const std::map<std::string, ShapeFn> kShapes = {
      {"star", star},
      {"heart", heart},
      {"coin", coin},
      {"lock", lock},
      {"hand", hand},
      {"crosshair", crosshair},
      {"damage_arc", [](Vec2 p) { return arcPiece(p, 1.9f, 2.2f, 0.12f, 0.8f); }},
      {"hit_marker", [](Vec2 p) { return hitTicks(p, 0.4f, 0.85f, 0.08f); }},
      {"head_hit_marker",
       [](Vec2 p) { return unite(hitTicks(p, 0.34f, 0.72f, 0.12f), ring(p, {}, 0.86f, 0.05f)); }},
      {"gun", gun},
      {"gear", gear},
      {"home", home},
      {"car", car},
      {"restart", restart},
      {"music_on", note},
      {"music_off", [](Vec2 p) { return slash(p, note(p)); }},
      {"sound_on", [](Vec2 p) { return unite(speaker(p), arcs(p, 2)); }},
      {"sound_off",
       [](Vec2 p) {
         return unite(speaker(p), cross(p, {0.48f, 0}, 0.26f, 0.08f));
       }},
      {"arrow_left", [](Vec2 p) { return chevron(p, 1); }},
      {"arrow_right", [](Vec2 p) { return chevron(p, -1); }},
      {"pause",
       [](Vec2 p) {
         return unite(box(p, {-0.32f, 0}, {0.16f, 0.7f}, 0.07f),
                      box(p, {0.32f, 0}, {0.16f, 0.7f}, 0.07f));
       }},
      {"play",
       [](Vec2 p) {
         // Subtracting 0.05 grows the triangle by that much and rounds its corners.
         return triangle(p, {-0.5f, 0.75f}, {-0.5f, -0.75f}, {0.8f, 0}) - 0.05f;
       }},
      {"close", [](Vec2 p) { return cross(p, {}, 0.55f, 0.13f); }},
      {"check",
       [](Vec2 p) {
         return unite(segment(p, {-0.65f, 0}, {-0.2f, -0.45f}, 0.13f),
                      segment(p, {-0.2f, -0.45f}, {0.7f, 0.5f}, 0.13f));
       }},
      {"plus",
       [](Vec2 p) {
         return unite(box(p, {}, {0.65f, 0.13f}, 0.05f), box(p, {}, {0.13f, 0.65f}, 0.05f));
       }},
      {"circle", [](Vec2 p) { return circle(p, {}, 0.9f); }},
      {"rate_us",
       [](Vec2 p) { return unite(ring(p, {}, 0.86f, 0.07f), star(p * (1 / 0.62f)) * 0.62f); }},
      {"more_games",
       [](Vec2 p) {
         Vec2 q = absv(p);  // four tiles, one per quadrant
         return box(q, {0.42f, 0.42f}, {0.3f, 0.3f}, 0.1f);
       }},
  };
  return kShapes;
}

}  // namespace

const std::vector<std::string>& SpriteShapes::names() {
  // Copied once from the table's keys, so the names come in sorted order and the returned
  // reference stays valid.
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> n;
    for (const auto& [name, fn] : table()) n.push_back(name);
    return n;
  }();
  return kNames;
}

bool SpriteShapes::known(const std::string& name) {
  return table().count(name) != 0;
}

float SpriteShapes::distance(const std::string& name, Vec2 p) {
  auto it = table().find(name);
  return it == table().end() ? 1e9f : it->second(p);
}

std::vector<std::uint8_t> SpriteShapes::bake(const std::string& name, int size) {
  // The cast comes first so that the product is computed in std::size_t, not int.
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(size) * size);
  auto it = table().find(name);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples lie at texel centres: with size 4, the first texel is at (-0.75, 0.75), and the
      // grid is symmetric about the middle.
      Vec2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1,
             1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2};
      float d = it == table().end() ? 1e9f : it->second(p);
      // The slope of 2 spreads half a unit of distance over the whole byte range: 0.125 outside
      // gives 0.25, stored as 64. An unknown name clamps to 0 everywhere.
      float v = std::clamp(0.5f - d * 2.0f, 0.0f, 1.0f);
      texels[static_cast<std::size_t>(y) * size + x] = static_cast<std::uint8_t>(v * 255 + 0.5f);
    }
  return texels;
}

}  // namespace wb
