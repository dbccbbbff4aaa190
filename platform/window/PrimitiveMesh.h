#pragma once

#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Math.h"

namespace wb {

// Flat-shaded triangle soup of a unit primitive: every triangle carries its own face normal,
// so the low-poly facets show. Sizes match MeshRenderer: 1 m box, 1 m diameter sphere, 2 m
// capsule and cylinder (0.5 m radius), 10 m plane facing +Y. Triangles wind clockwise as seen
// from outside in the scene's left-handed axes, which is what the renderer culls against.
struct PrimitiveMesh {
  struct Vertex {
    Vec3 position;
    Vec3 normal;
  };
  std::vector<Vertex> vertices;  // three per triangle

  static PrimitiveMesh build(Primitive p);

 private:
  // Adds a triangle whose normal points away from `inside`.
  void triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside);
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside);
  void box();
  void plane();
  // A surface of revolution about Y from a profile of (radius, height) points, bottom to top.
  void lathe(const std::vector<Vec2>& profile, int segments);
};

}  // namespace wb
