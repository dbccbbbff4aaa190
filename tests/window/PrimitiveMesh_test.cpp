/*
 * Builds the mesh of each primitive and checks it as a plain triangle list, in which three
 * consecutive vertices make one triangle. One test compares the vertex bounds with a table of
 * expected sizes, the other checks which way the triangles face. Both loop over the same table, so
 * a new row is covered by both.
 */
#include "platform/window/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wb {
namespace {

struct Case {
  Primitive primitive;
  // Measured from the origin: a y of 1 means 2 units high, and the plane's 0 means flat.
  Vec3 halfExtent;
  const char* name;
};

const Case kCases[] = {
    {Primitive::Box, {0.5f, 0.5f, 0.5f}, "box"},
    {Primitive::Sphere, {0.5f, 0.5f, 0.5f}, "sphere"},
    {Primitive::Capsule, {0.5f, 1, 0.5f}, "capsule"},
    {Primitive::Cylinder, {0.5f, 1, 0.5f}, "cylinder"},
    {Primitive::Plane, {5, 0, 5}, "plane"},
};

TEST(PrimitiveMesh, SizesMatchTheUnitPrimitives) {
  for (const Case& c : kCases) {
    PrimitiveMesh m = PrimitiveMesh::build(c.primitive);
    ASSERT_FALSE(m.vertices.empty()) << c.name;
    ASSERT_EQ(m.vertices.size() % 3, 0u);
    // Starts inside out so that the first vertex replaces both bounds.
    Vec3 hi{-1e9f, -1e9f, -1e9f}, lo{1e9f, 1e9f, 1e9f};
    for (const auto& v : m.vertices) {
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
            std::max(hi.z, v.position.z)};
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
            std::min(lo.z, v.position.z)};
    }
    EXPECT_NEAR(hi.x, c.halfExtent.x, 0.01f) << c.name;
    EXPECT_NEAR(hi.y, c.halfExtent.y, 0.01f) << c.name;
    EXPECT_NEAR(-lo.y, c.halfExtent.y, 0.01f) << c.name;
    EXPECT_NEAR(hi.z, c.halfExtent.z, 0.02f) << c.name;
  }
}

// Culling keeps the faces whose winding the renderer calls front: each triangle's winding
// normal must agree with its stored flat normal and point away from the centre.
TEST(PrimitiveMesh, EveryTriangleFacesOutwardWithAMatchingFlatNormal) {
  for (const Case& c : kCases) {
    PrimitiveMesh m = PrimitiveMesh::build(c.primitive);
    for (std::size_t i = 0; i < m.vertices.size(); i += 3) {
      const auto &a = m.vertices[i], &b = m.vertices[i + 1], &d = m.vertices[i + 2];
      // Swapping two corners would reverse this vector and turn the dot product below from 1 to
      // -1.
      Vec3 winding = (b.position - a.position).cross(d.position - a.position).normalized();
      EXPECT_NEAR(winding.dot(a.normal), 1.0f, 1e-3f) << c.name << " triangle " << i / 3;
      EXPECT_EQ(a.normal, b.normal);
      Vec3 centre = (a.position + b.position + d.position) / 3.0f;
      // The flat plane's centroids lie at y = 0, perpendicular to its normal, so up stands in for
      // them.
      Vec3 outward = c.primitive == Primitive::Plane ? Vec3{0, 1, 0} : centre;
      // A cylinder cap's centroid has y at 1 or -1, past 0.99, so outward is vertical; otherwise
      // it is horizontal, away from the axis.
      if (c.primitive == Primitive::Capsule || c.primitive == Primitive::Cylinder)
        outward = std::abs(centre.y) > 0.99f ? Vec3{0, centre.y, 0} : Vec3{centre.x, 0, centre.z};
      EXPECT_GT(a.normal.dot(outward), 0) << c.name << " triangle " << i / 3;
    }
  }
}

}  // namespace
}  // namespace wb
