#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

// The walking map of a flat arena, for enemies and anyone else who must find a way round cover:
// square cells over the rectangle of half extents `halfWidth` by `halfDepth` around its object's
// position. A cell is blocked where a solid collider under `obstacles` reaches into the band of a
// walking body (`bodyLow` to `bodyHigh` above the object) closer than `clearance` to the cell's
// centre; colliders are taken as their boxes, turned about the vertical only. Built on the first
// question, so the scene's cover must stand by then. Ways are 8-connected shortest paths over
// free cells, never cutting a blocked corner, pulled straight where the cells allow. Metres.
class NavGrid : public Component {
 public:
  float halfWidth = 30;
  float halfDepth = 30;
  float cellSize = 0.5f;  // above 0
  float clearance = 0.45f;
  float bodyLow = 0.3f;
  float bodyHigh = 2.0f;
  SceneObject* obstacles = nullptr;

  // Whether a body may stand at `p` (height ignored).
  bool walkable(Vec3 p) const;
  // Whether a body walks the straight line from `a` to `b` through free cells only.
  bool clearLine(Vec3 a, Vec3 b) const;
  // Corners of a way from `from` to `to`, the last at `to` (or the free point nearest to it when
  // `to` is blocked); empty when no way exists. Corners carry `from`'s height.
  std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;
  // The free cell centre nearest to `p`, if any cell is free.
  std::optional<Vec3> nearestWalkable(Vec3 p) const;
  // Drops the map, so the next question builds it again (after the cover moved).
  void rebuild() { built_ = false; }

 private:
  void ensureBuilt() const;
  void blockCollidersUnder(const SceneObject& root) const;
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int cellOf(Vec3 p) const;                      // -1 outside
  int indexNear(float metres, int count) const;  // a column or row from the corner, clamped
  Vec3 insideMap(Vec3 p) const;                  // the nearest point on the map
  Vec3 centreOf(int cell, float y) const;
  bool freeCell(int column, int row) const;
  int nearestFreeCell(int cell) const;

  mutable bool built_ = false;
  mutable int columns_ = 0, rows_ = 0;  // the map's, as it was built
  mutable std::vector<std::uint8_t> blocked_;
  mutable Vec3 origin_;  // the rectangle's corner at minimum x and z
};

}  // namespace wb
