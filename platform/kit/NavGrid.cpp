/*
 * Lays a grid of square cells over a map centred on its object, marks the cells where a body would
 * come too close to a collider, and answers questions on it: is a point free, is a line clear,
 * where is the nearest free point, which corners lead to a goal. The public queries call
 * ensureBuilt() first; the cell helpers rely on the origin, counts and blocked cells it sets.
 * findPath() searches cell by cell with A*, then uses clearLine() to drop needless corners.
 */
#include "platform/kit/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "platform/physics/Collider.h"
#include "platform/runtime/SceneObject.h"

namespace wb {
namespace {

constexpr float kDiagonal = 1.41421356f;

Vec3 flat(Vec3 v) {
  return {v.x, 0, v.z};
}

// A collider's local box: centre and half extents before its object's placement.
void localBox(const Collider& c, Vec3& center, Vec3& half) {
  center = c.center;
  switch (c.shape) {
    case ColliderShape::Box:
      half = c.size * 0.5f;
      break;
    case ColliderShape::Sphere:
      half = {c.radius, c.radius, c.radius};
      break;
    case ColliderShape::Capsule:
      // A capsule is never shorter than its sphere: height 1 with radius 0.8 gives a half height
      // of 0.8, not 0.5.
      half = {c.radius, std::max(c.radius, c.height * 0.5f), c.radius};
      break;
  }
}

}  // namespace

// Row by row index of the cell holding `p`, or -1 off the map. The test below is written as a
// negation so that NaN, which fails every comparison, also gives -1.
int NavGrid::cellOf(Vec3 p) const {
  const float c = std::floor((p.x - origin_.x) / cellSize);
  const float r = std::floor((p.z - origin_.z) / cellSize);
  // Compared as floats first: a far-off or broken position must not overflow the conversion.
  if (!(c >= 0 && r >= 0 && c < static_cast<float>(columns()) && r < static_cast<float>(rows())))
    return -1;
  return static_cast<int>(r) * columns() + static_cast<int>(c);
}

// Clamps to the nearest edge instead of failing: with 40 columns, 3 cells before the map gives 0
// and 55 cells along gives 39.
int NavGrid::indexNear(float metres, int count) const {
  const float i = std::floor(metres / cellSize);
  return i >= 0 ? (i < static_cast<float>(count) ? static_cast<int>(i) : count - 1) : 0;
}

Vec3 NavGrid::insideMap(Vec3 p) const {
  // Clamping NaN would leave NaN, so a broken position is replaced by the map's centre.
  if (!std::isfinite(p.x) || !std::isfinite(p.z)) return object().position();
  // The far edge itself belongs to the column past the last one, so the clamp stops a millimetre
  // short of it.
  return {std::clamp(p.x, origin_.x, origin_.x + static_cast<float>(columns()) * cellSize - 1e-3f),
          p.y,
          std::clamp(p.z, origin_.z, origin_.z + static_cast<float>(rows()) * cellSize - 1e-3f)};
}

Vec3 NavGrid::centreOf(int cell, float y) const {
  // Undoes cellOf: with 40 columns, cell 83 is column 3 of row 2.
  const int c = cell % columns(), r = cell / columns();
  return {origin_.x + (static_cast<float>(c) + 0.5f) * cellSize, y,
          origin_.z + (static_cast<float>(r) + 0.5f) * cellSize};
}

// The bounds are tested before the index is used, so callers may ask about neighbours over the
// edge; those count as blocked.
bool NavGrid::freeCell(int column, int row) const {
  return column >= 0 && row >= 0 && column < columns() && row < rows() &&
         !blocked_[static_cast<std::size_t>(row * columns() + column)];
}

void NavGrid::ensureBuilt() const {
  if (built_) return;
  built_ = true;
  // Fixed with the map: its cells are counted once, not at every cell a line crosses.
  columns_ = std::max(1, static_cast<int>(std::ceil(2 * halfWidth / cellSize)));
  // Rounded up so the grid covers the whole map: a half depth of 10.2 with cells of 0.5 gives
  // 40.8, so 41 rows.
  rows_ = std::max(1, static_cast<int>(std::ceil(2 * halfDepth / cellSize)));
  // The corner with the lowest x and z. It and the blocked list must be set before colliders are
  // marked, since the marking uses both.
  origin_ = object().position() - Vec3{halfWidth, 0, halfDepth};
  blocked_.assign(static_cast<std::size_t>(columns() * rows()), 0);
  if (obstacles) blockCollidersUnder(*obstacles);
}

void NavGrid::blockCollidersUnder(const SceneObject& root) const {
  // An inactive object takes its whole subtree out with it.
  if (!root.activeInHierarchy()) return;
  const float base = object().position().y;
  for (const auto& component : root.components()) {
    const auto* c = dynamic_cast<const Collider*>(component.get());
    if (!c || c->isTrigger) continue;
    Vec3 center, half;
    localBox(*c, center, half);
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    // On a tilted box any corner can be the highest, so all eight are placed. The bits of `corner`
    // pick the signs: 5 is +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local = center + Vec3{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                       corner & 4 ? half.z : -half.z};
      const float y = root.transformPoint(local).y;
      low = std::min(low, y);
      high = std::max(high, y);
    }
    if (high < base + bodyLow || low > base + bodyHigh) continue;  // under foot or overhead
    // The footprint: a rectangle about the box's centre along its turned x and z axes.
    const Vec3 mid = root.transformPoint(center);
    // The half extents after turning and scaling, flattened to the ground; their lengths are the
    // footprint's half sides.
    Vec3 ax = flat(root.transformPoint(center + Vec3{half.x, 0, 0}) - mid);
    Vec3 az = flat(root.transformPoint(center + Vec3{0, 0, half.z}) - mid);
    const float ex = ax.length(), ez = az.length();
    // A side with almost no length on the ground has no direction to divide out, so a fixed axis
    // stands in.
    const Vec3 u = ex > 1e-6f ? ax / ex : Vec3{1, 0, 0};
    const Vec3 v = ez > 1e-6f ? az / ez : Vec3{0, 0, 1};
    // No point of the footprint grown by the clearance lies farther from the middle than this at
    // any angle, so the cells scanned below include all that can be blocked.
    const float reach = ex + ez + clearance;
    const int c0 = indexNear(mid.x - reach - origin_.x, columns());
    const int c1 = indexNear(mid.x + reach - origin_.x, columns());
    const int r0 = indexNear(mid.z - reach - origin_.z, rows());
    const int r1 = indexNear(mid.z + reach - origin_.z, rows());
    for (int r = r0; r <= r1; ++r)
      for (int col = c0; col <= c1; ++col) {
        const Vec3 d = flat(centreOf(r * columns() + col, 0) - mid);
        // Distances beyond the rectangle's sides, zero within them, so the margin is rounded at
        // the corners. With clearance 0.4, a cell 0.3 past one side is blocked, but one 0.3 past
        // both is free (0.18 against 0.16).
        const float dx = std::max(0.0f, std::fabs(d.dot(u)) - ex);
        const float dz = std::max(0.0f, std::fabs(d.dot(v)) - ez);
        if (dx * dx + dz * dz < clearance * clearance)
          blocked_[static_cast<std::size_t>(r * columns() + col)] = 1;
      }
  }
  for (const auto& child : root.children()) blockCollidersUnder(*child);
}

bool NavGrid::walkable(Vec3 p) const {
  ensureBuilt();
  const int cell = cellOf(p);
  return cell >= 0 && !blocked_[static_cast<std::size_t>(cell)];
}

// Walks every cell the segment touches (a grid traversal), so a clear line keeps a walker on
// free cells all the way.
bool NavGrid::clearLine(Vec3 a, Vec3 b) const {
  ensureBuilt();
  // Both ends must be on the map, which also keeps the conversions to int below in range.
  if (cellOf(a) < 0 || cellOf(b) < 0) return false;
  const float ax = (a.x - origin_.x) / cellSize, az = (a.z - origin_.z) / cellSize;
  const float bx = (b.x - origin_.x) / cellSize, bz = (b.z - origin_.z) / cellSize;
  int c = static_cast<int>(std::floor(ax)), r = static_cast<int>(std::floor(az));
  const int endC = static_cast<int>(std::floor(bx)), endR = static_cast<int>(std::floor(bz));
  const float dx = bx - ax, dz = bz - az;
  const int stepC = dx > 0 ? 1 : -1, stepR = dz > 0 ? 1 : -1;
  const float inf = std::numeric_limits<float>::infinity();
  // The share of the segment that crosses one cell on this axis; tMaxC is the share at which the
  // next column border is met. From 2.4 to 6.4 these are 0.25 and 0.15. Infinity keeps an axis
  // without movement from being stepped.
  const float tDeltaC = dx != 0 ? std::fabs(1 / dx) : inf;
  const float tDeltaR = dz != 0 ? std::fabs(1 / dz) : inf;
  float tMaxC =
      dx != 0 ? ((dx > 0 ? static_cast<float>(c + 1) - ax : ax - static_cast<float>(c)) * tDeltaC)
              : inf;
  float tMaxR =
      dz != 0 ? ((dz > 0 ? static_cast<float>(r + 1) - az : az - static_cast<float>(r)) * tDeltaR)
              : inf;
  // The borders to cross plus two, so (2,1) to (5,3) gets 7. It ends the walk if rounding takes it
  // past the end cell.
  const int limit = std::abs(endC - c) + std::abs(endR - r) + 2;
  for (int n = 0; n < limit; ++n) {
    if (!freeCell(c, r)) return false;
    if (c == endC && r == endR) return true;
    if (tMaxC < tMaxR) {
      c += stepC;
      tMaxC += tDeltaC;
    } else if (tMaxR < tMaxC) {
      r += stepR;
      tMaxR += tDeltaR;
    } else {  // through a corner: both neighbours must be free
      if (!freeCell(c + stepC, r) || !freeCell(c, r + stepR)) return false;
      c += stepC;
      r += stepR;
      tMaxC += tDeltaC;
      tMaxR += tDeltaR;
    }
  }
  return freeCell(endC, endR);
}

// Searches square rings outward and passes -1 through. The first ring with a free cell ends it, so
// a ring's corner can win over a slightly nearer cell in the next ring.
int NavGrid::nearestFreeCell(int cell) const {
  if (cell < 0) return -1;
  if (!blocked_[static_cast<std::size_t>(cell)]) return cell;
  const int c0 = cell % columns(), r0 = cell / columns();
  for (int ring = 1; ring < std::max(columns(), rows()); ++ring) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int r = r0 - ring; r <= r0 + ring; ++r)
      for (int c = c0 - ring; c <= c0 + ring; ++c) {
        if (std::abs(r - r0) != ring && std::abs(c - c0) != ring) continue;  // ring cells only
        if (!freeCell(c, r)) continue;
        // Squared distance is enough for comparing; on a tie the cell met first stays.
        const float d = static_cast<float>((r - r0) * (r - r0) + (c - c0) * (c - c0));
        if (d < bestDistance) best = r * columns() + c, bestDistance = d;
      }
    if (best >= 0) return best;
  }
  return -1;
}

// A walkable point comes back unchanged, any other as the centre of a free cell at the same
// height. Empty when no free cell is found.
std::optional<Vec3> NavGrid::nearestWalkable(Vec3 p) const {
  ensureBuilt();
  if (walkable(p)) return p;
  const int cell = nearestFreeCell(cellOf(insideMap(p)));
  if (cell < 0) return std::nullopt;
  return centreOf(cell, p.y);
}

std::vector<Vec3> NavGrid::findPath(Vec3 from, Vec3 to) const {
  ensureBuilt();
  // Both ends are moved to free cells, so a walker pushed into a margin or a goal inside an
  // obstacle can still get a path.
  const int start = nearestFreeCell(cellOf(insideMap(from)));
  const int goal = nearestFreeCell(cellOf(insideMap(to)));
  if (start < 0 || goal < 0) return {};
  // The exact goal is kept when it can be stood on. Heights all come from `from`.
  const Vec3 end = walkable(to) ? Vec3{to.x, from.y, to.z} : centreOf(goal, from.y);

  const int n = columns() * rows();
  std::vector<float> cost(static_cast<std::size_t>(n), std::numeric_limits<float>::max());
  std::vector<int> cameFrom(static_cast<std::size_t>(n), -1);
  const int gc = goal % columns(), gr = goal / columns();
  // 5 columns and 2 rows away gives 5 + 0.414 * 2 = 5.83. It does not exceed the real cost, so the
  // goal's cost is final when it is taken from the queue.
  auto estimate = [&](int cell) {  // octile distance in cells
    const float dc = static_cast<float>(std::abs(cell % columns() - gc));
    const float dr = static_cast<float>(std::abs(cell / columns() - gr));
    return std::max(dc, dr) + (kDiagonal - 1) * std::min(dc, dr);
  };
  using Entry = std::pair<float, int>;
  // std::greater puts the lowest estimated total on top; ties go to the lower cell index.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  cost[static_cast<std::size_t>(start)] = 0;
  open.push({estimate(start), start});
  while (!open.empty()) {
    const auto [f, cell] = open.top();
    open.pop();
    if (cell == goal) break;
    const float g = cost[static_cast<std::size_t>(cell)];
    // A cell is queued again when a cheaper way to it turns up, and its older entry is dropped
    // here. The margin absorbs rounding.
    if (f > g + estimate(cell) + 1e-4f) continue;  // a stale entry
    const int c = cell % columns(), r = cell / columns();
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        if ((dr == 0 && dc == 0) || !freeCell(c + dc, r + dr)) continue;
        // A diagonal step needs both side cells free, the same corner rule as in clearLine().
        if (dr != 0 && dc != 0 && (!freeCell(c + dc, r) || !freeCell(c, r + dr))) continue;
        const int next = (r + dr) * columns() + c + dc;
        const float step = dr != 0 && dc != 0 ? kDiagonal : 1.0f;
        if (g + step >= cost[static_cast<std::size_t>(next)]) continue;
        cost[static_cast<std::size_t>(next)] = g + step;
        cameFrom[static_cast<std::size_t>(next)] = cell;
        open.push({g + step + estimate(next), next});
      }
  }
  // The goal was not reached: an empty result means there is no way.
  if (goal != start && cameFrom[static_cast<std::size_t>(goal)] < 0) return {};

  std::vector<Vec3> cells;
  // Follows the links back from the goal and leaves out the start cell. When start and goal share
  // a cell the list is empty and the end point alone is the path.
  for (int cell = goal; cell != start; cell = cameFrom[static_cast<std::size_t>(cell)])
    cells.push_back(centreOf(cell, from.y));
  std::reverse(cells.begin(), cells.end());
  if (!cells.empty())
    cells.back() = end;
  else
    cells.push_back(end);
  // Pull the way straight: from each corner, on to the farthest cell still in a clear line.
  std::vector<Vec3> corners;
  Vec3 anchor = walkable(from) ? from : centreOf(start, from.y);
  std::size_t i = 0;
  while (i < cells.size()) {
    // Starting at `i` takes at least one cell each round, even if the line to it is not clear, so
    // the loop ends. If cells 0 to 4 are in view, 4 becomes a corner and the next round starts at
    // 5.
    std::size_t reach = i;
    while (reach + 1 < cells.size() && clearLine(anchor, cells[reach + 1])) ++reach;
    corners.push_back(cells[reach]);
    anchor = cells[reach];
    i = reach + 1;
  }
  return corners;
}

}  // namespace wb
