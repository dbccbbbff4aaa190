#include "platform/kit/TouchLayout.h"

#include <algorithm>
#include <cmath>

namespace wb {
namespace {

// Pixels kept between two controls, so a thumb on the edge of one does not graze the next.
constexpr float kGap = 4;
// Overlaps below this are rounding, not contact: without it two parted squares could nudge
// each other by a hair forever.
constexpr float kSlack = 0.01f;
constexpr int kRounds = 48;

struct Square {
  Vec2 centre;  // screen pixels
  float half = 0;
  Rect bounds;  // where the centre may lie
  bool fixed = false;
};

Rect frameIn(const Rect& frame, Vec2 screen) {
  return {frame.x * screen.x, frame.y * screen.y, frame.w * screen.x, frame.h * screen.y};
}

void keepInside(Square& q) {
  const Rect& b = q.bounds;
  q.centre.x =
      b.w <= 2 * q.half ? b.x + b.w / 2 : std::clamp(q.centre.x, b.x + q.half, b.x + b.w - q.half);
  q.centre.y =
      b.h <= 2 * q.half ? b.y + b.h / 2 : std::clamp(q.centre.y, b.y + q.half, b.y + b.h - q.half);
}

// Parts one overlapping pair; false when they were already clear.
bool part(Square& a, Square& b, bool anyFixed) {
  const Vec2 d = b.centre - a.centre;
  const float reach = a.half + b.half + kGap;
  const float overX = reach - std::fabs(d.x), overY = reach - std::fabs(d.y);
  if (overX <= kSlack || overY <= kSlack) return false;
  const bool alongX = overX <= overY;
  const float over = (alongX ? overX : overY) + kSlack;
  const float along = alongX ? d.x : d.y;
  const float sign = along < 0 ? -1.0f : 1.0f;
  // A moved control holds its place; with none fixed (or both) each gives way half.
  float shareA = 0.5f, shareB = 0.5f;
  if (anyFixed && a.fixed != b.fixed) shareA = a.fixed ? 0 : 1, shareB = b.fixed ? 0 : 1;
  Vec2 step = alongX ? Vec2{over * sign, 0} : Vec2{0, over * sign};
  a.centre = a.centre - step * shareA;
  b.centre = b.centre + step * shareB;
  return true;
}

bool resolve(std::vector<Square>& squares, bool holdFixed) {
  for (int round = 0; round < kRounds; ++round) {
    bool moved = false;
    for (std::size_t i = 0; i < squares.size(); ++i)
      for (std::size_t j = i + 1; j < squares.size(); ++j)
        moved = part(squares[i], squares[j], holdFixed) || moved;
    for (Square& q : squares) keepInside(q);
    if (!moved) return true;
  }
  return false;
}

}  // namespace

TouchLayout TouchLayout::defaults(const std::vector<TouchControlSpec>& specs, Vec2 screen,
                                  float canvasScale) {
  TouchLayout built;
  for (const TouchControlSpec& spec : specs)
    built.places[spec.name] = TouchLayout{}.placeOf(spec, screen, canvasScale);
  return built;
}

TouchControlPlace TouchLayout::placeOf(const TouchControlSpec& spec, Vec2 screen,
                                       float canvasScale) const {
  if (auto it = places.find(spec.name); it != places.end()) return it->second;
  const Rect frame = frameIn(spec.frame, screen);
  const Vec2 at{frame.x + spec.anchor.x * frame.w + spec.offset.x * canvasScale,
                frame.y + spec.anchor.y * frame.h + spec.offset.y * canvasScale};
  return {{at.x / std::max(1.0f, screen.x), at.y / std::max(1.0f, screen.y)}, 1};
}

Rect TouchLayout::rectOf(const TouchControlSpec& spec, Vec2 screen, float canvasScale) const {
  const TouchControlPlace p = placeOf(spec, screen, canvasScale);
  const float side = spec.size * p.scale * canvasScale;
  return {p.centre.x * screen.x - side / 2, p.centre.y * screen.y - side / 2, side, side};
}

void TouchLayout::settle(const std::vector<TouchControlSpec>& specs, Vec2 screen, float canvasScale,
                         const std::string& moved) {
  if (screen.x <= 0 || screen.y <= 0) return;
  std::vector<TouchControlPlace> chosen;
  for (const TouchControlSpec& spec : specs) {
    TouchControlPlace p = placeOf(spec, screen, canvasScale);
    if (!std::isfinite(p.centre.x) || !std::isfinite(p.centre.y))
      p = TouchLayout{}.placeOf(spec, screen, canvasScale);
    p.scale = std::isfinite(p.scale) ? std::clamp(p.scale, kMinScale, kMaxScale) : 1;
    chosen.push_back(p);
  }
  // Too many too large for the screen: shrink all a little until they fit apart.
  for (float shrink = 1; shrink > 0.2f; shrink *= 0.9f) {
    std::vector<Square> squares;
    for (std::size_t i = 0; i < specs.size(); ++i) {
      Square q;
      q.centre = {chosen[i].centre.x * screen.x, chosen[i].centre.y * screen.y};
      q.half = specs[i].size * chosen[i].scale * shrink * canvasScale / 2;
      q.bounds = frameIn(specs[i].frame, screen);
      const float top = std::min(kTopClearance * canvasScale, q.bounds.h / 2);
      q.bounds.y += top, q.bounds.h -= top;
      q.fixed = specs[i].name == moved;
      keepInside(q);
      squares.push_back(q);
    }
    // First the moved control holds; if the others cannot all make way, it gives way too.
    if (resolve(squares, true) || resolve(squares, false)) {
      for (std::size_t i = 0; i < specs.size(); ++i)
        places[specs[i].name] = {{squares[i].centre.x / screen.x, squares[i].centre.y / screen.y},
                                 chosen[i].scale * shrink};
      return;
    }
  }
}

void TouchLayout::apply(const TouchControlSpec& spec, RectTransform& rect) const {
  auto it = places.find(spec.name);
  if (it == places.end()) return;
  const TouchControlPlace& p = it->second;
  const Rect& f = spec.frame;
  const Vec2 inFrame{(p.centre.x - f.x) / std::max(1e-3f, f.w),
                     (p.centre.y - f.y) / std::max(1e-3f, f.h)};
  rect.at(inFrame, {}, {spec.size * p.scale, spec.size * p.scale});
  rect.pivot = {0.5f, 0.5f};
}

}  // namespace wb
