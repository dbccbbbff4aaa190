/*
 * Generates each primitive as loose triangles, with box and plane made from quads and the round
 * shapes from a profile turned about Y. Everything ends in triangle, which fixes winding and
 * normal from a point known to lie inside, so the callers may list corners in either direction.
 */
#include "platform/window/PrimitiveMesh.h"

#include <cmath>

namespace wb {
namespace {

constexpr int kRoundSegments = 16;
constexpr int kSphereRings = 10;
constexpr int kCapRings = 4;

}  // namespace

// The cross product gives the face normal; if it points toward inside, swapping b and c reverses
// the winding and the negation keeps the normal in step with it.
void PrimitiveMesh::triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  Vec3 n = (b - a).cross(c - a);
  if (n.length() < 1e-6f) return;  // degenerate at a pole
  Vec3 centre = (a + b + c) / 3.0f;
  if (n.dot(centre - inside) < 0) {
    std::swap(b, c);
    n = -n;
  }
  n = n.normalized();
  vertices.push_back({a, n});
  vertices.push_back({b, n});
  vertices.push_back({c, n});
}

void PrimitiveMesh::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
  triangle(a, b, c, inside);
  triangle(a, c, d, inside);
}

void PrimitiveMesh::box() {
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-h, h}) {
      // Fills the coordinates by index, which relies on x, y and z being adjacent floats in Vec3.
      // For axis 1, side sets y, u sets z and v sets x.
      auto corner = [&](float u, float v) {
        Vec3 p;
        float* c = &p.x;
        c[axis] = side;
        c[(axis + 1) % 3] = u;
        c[(axis + 2) % 3] = v;
        return p;
      };
      quad(corner(-h, -h), corner(h, -h), corner(h, h), corner(-h, h), {});
    }
}

void PrimitiveMesh::plane() {
  const float h = 5;
  // The plane is one-sided: "inside" is below it so its face points up.
  quad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, -1, 0});
}

void PrimitiveMesh::lathe(const std::vector<Vec2>& profile, int segments) {
  auto at = [&](const Vec2& rh, int s) {
    float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    return Vec3{rh.x * std::cos(a), rh.y, rh.x * std::sin(a)};
  };
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    Vec3 axisPoint{0, (profile[i].y + profile[i + 1].y) * 0.5f, 0};
    for (int s = 0; s < segments; ++s) {
      Vec3 a = at(profile[i], s), b = at(profile[i], s + 1);
      // For a cap the axis point lies in the cap's own plane and could not tell its two sides
      // apart. Moving it one unit toward the middle does: a cap at height 1 gets inside at 0 and
      // faces up.
      Vec3 c = at(profile[i + 1], s + 1), d = at(profile[i + 1], s);
      // Flat caps (radius to zero at the same height) point along the axis.
      Vec3 inside = profile[i].y == profile[i + 1].y
                        ? axisPoint - Vec3{0, profile[i].y > 0 ? 1.0f : -1.0f, 0}
                        : axisPoint;
      triangle(a, b, c, inside);
      triangle(a, c, d, inside);
    }
  }
}

PrimitiveMesh PrimitiveMesh::build(Primitive p) {
  PrimitiveMesh m;
  switch (p) {
    case Primitive::Box:
      m.box();
      break;
    case Primitive::Plane:
      m.plane();
      break;
    case Primitive::Cylinder:
      m.lathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, kRoundSegments);
      break;
    case Primitive::Sphere: {
      std::vector<Vec2> profile;
      for (int i = 0; i <= kSphereRings; ++i) {
        float a = -kPi / 2 + kPi * static_cast<float>(i) / kSphereRings;
        // The float cosine of a quarter turn is not exactly 0, so the pole radius is forced to it.
        // One triangle of each pole quad then collapses and is dropped, leaving 288 of 320.
        bool pole = i == 0 || i == kSphereRings;
        profile.push_back({pole ? 0.0f : 0.5f * std::cos(a), 0.5f * std::sin(a)});
      }
      m.lathe(profile, kRoundSegments);
      break;
    }
    case Primitive::Capsule: {
      std::vector<Vec2> profile;
      for (int i = 0; i <= kCapRings; ++i) {
        float a = -kPi / 2 + (kPi / 2) * static_cast<float>(i) / kCapRings;
        profile.push_back({i == 0 ? 0.0f : 0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
      }
      // The lower cap ends at radius 0.5, height -0.5 and this one begins at height 0.5, so lathe
      // joins them with the straight wall.
      for (int i = 0; i <= kCapRings; ++i) {
        float a = (kPi / 2) * static_cast<float>(i) / kCapRings;
        profile.push_back({i == kCapRings ? 0.0f : 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
      }
      m.lathe(profile, kRoundSegments);
      break;
    }
  }
  return m;
}

}  // namespace wb
