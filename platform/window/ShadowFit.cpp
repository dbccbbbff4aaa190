#include "platform/window/ShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace wb {
namespace {

// Half-sizes from kMaxHalfSize down to an eighth of it, four steps to a halving.
constexpr int kLevels = 13;
constexpr float kStepsPerHalving = 4;
// Room round what the box must cover, so small moves and turns of the camera keep it.
constexpr float kMarginShare = 0.1f;
constexpr float kMarginMetres = 1;
// The near side moves in these steps, not with every change of the world's bounds.
constexpr float kNearStep = 8;

float levelHalf(int level) {
  return ShadowFit::kMaxHalfSize * std::exp2(-static_cast<float>(level) / kStepsPerHalving);
}

float withMargin(float half) {
  return half * (1 + kMarginShare) + kMarginMetres;
}

// The smallest size on the ladder that holds `half` with its margin.
int levelFor(float half) {
  int level = 0;
  while (level + 1 < kLevels && levelHalf(level + 1) >= withMargin(half)) ++level;
  return level;
}

// The part of a convex polygon where dot(normal, p) + offset >= 0.
void clip(std::vector<Vec3>& polygon, Vec3 normal, float offset) {
  std::vector<Vec3> out;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vec3 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const float da = normal.dot(a) + offset, db = normal.dot(b) + offset;
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  polygon = std::move(out);
}

float axis(Vec3 v, int a) {
  return a == 0 ? v.x : a == 1 ? v.y : v.z;
}

// The six faces of a box given by its corners (bit 0: x, bit 1: y, bit 2: z side).
std::array<std::vector<Vec3>, 6> faces(const std::array<Vec3, 8>& corners) {
  std::array<std::vector<Vec3>, 6> out;
  for (int a = 0; a < 3; ++a)
    for (int side = 0; side < 2; ++side) {
      const int b = 1 << ((a + 1) % 3), c = 1 << ((a + 2) % 3), base = side << a;
      out[static_cast<std::size_t>(a * 2 + side)] = {corners[base], corners[base | b],
                                                     corners[base | b | c], corners[base | c]};
    }
  return out;
}

}  // namespace

ShadowFit::Need ShadowFit::need(const Mat4& viewSlice, const Bounds& world, Vec3 eye) const {
  const Mat4 toWorld = viewSlice.inverted();
  std::array<Vec3, 8> slice, box;
  for (int i = 0; i < 8; ++i) {
    const float ndc[3] = {i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
    float p[4];
    for (int r = 0; r < 4; ++r)
      p[r] = toWorld.at(r, 0) * ndc[0] + toWorld.at(r, 1) * ndc[1] + toWorld.at(r, 2) * ndc[2] +
             toWorld.at(r, 3);
    slice[static_cast<std::size_t>(i)] = Vec3{p[0], p[1], p[2]} * (1 / p[3]);
    box[static_cast<std::size_t>(i)] = {i & 1 ? world.max.x : world.min.x,
                                        i & 2 ? world.max.y : world.min.y,
                                        i & 4 ? world.max.z : world.min.z};
  }
  // The part of the view inside the world: the view's faces cut to the world hold every corner
  // of it but the world's own corners inside the view.
  std::vector<Vec3> points;
  for (std::vector<Vec3> face : faces(slice)) {
    for (int a = 0; a < 3; ++a) {
      const Vec3 n{a == 0 ? 1.0f : 0.0f, a == 1 ? 1.0f : 0.0f, a == 2 ? 1.0f : 0.0f};
      clip(face, n, -axis(world.min, a));
      clip(face, n * -1, axis(world.max, a));
    }
    points.insert(points.end(), face.begin(), face.end());
  }
  const Frustum view(viewSlice);
  for (Vec3 corner : box)
    if (view.intersects({corner, corner})) points.push_back(corner);

  // Looking wholly off the world: a box round the eye until the view comes back.
  if (points.empty()) points.push_back(eye);
  const Vec3 eyeLocal = sun_.inverse() * eye;
  Need n{{1e30f, 1e30f}, {-1e30f, -1e30f}, -1e30f, 1e30f};
  for (Vec3 corner : box) n.zMin = std::min(n.zMin, (sun_.inverse() * corner).z);
  for (Vec3 p : points) {
    const Vec3 l = sun_.inverse() * p;
    n.min = {std::min(n.min.x, l.x), std::min(n.min.y, l.y)};
    n.max = {std::max(n.max.x, l.x), std::max(n.max.y, l.y)};
    n.zMax = std::max(n.zMax, l.z);
  }
  // Wider than the largest box: the part nearest the eye, where shadows show most.
  const float reach = (kMaxHalfSize - kMarginMetres) / (1 + kMarginShare);
  float* lo[2] = {&n.min.x, &n.min.y};
  float* hi[2] = {&n.max.x, &n.max.y};
  const float eyeAt[2] = {eyeLocal.x, eyeLocal.y};
  for (int a = 0; a < 2; ++a)
    if (*hi[a] - *lo[a] > 2 * reach) {
      const float c = std::clamp(eyeAt[a], *lo[a] + reach, *hi[a] - reach);
      *lo[a] = c - reach, *hi[a] = c + reach;
    }
  return n;
}

bool ShadowFit::covers(const Need& n, float nearZ) const {
  const float lo[2] = {n.min.x, n.min.y}, hi[2] = {n.max.x, n.max.y};
  const float centre[2] = {fit_.centre.x, fit_.centre.y}, half[2] = {fit_.half.x, fit_.half.y};
  for (int a = 0; a < 2; ++a) {
    if (lo[a] < centre[a] - half[a] || hi[a] > centre[a] + half[a]) return false;
    // Two steps too large wastes texels: a sharper box is fitted then.
    if (levelFor((hi[a] - lo[a]) / 2) > fit_.level[a] + 1) return false;
  }
  return nearZ == fit_.nearZ;
}

bool ShadowFit::update(Vec3 lightDir, const Mat4& viewSlice, const Bounds& world, Vec3 eye) {
  const bool sameLight =
      valid_ && lightDir.x == lightDir_.x && lightDir.y == lightDir_.y && lightDir.z == lightDir_.z;
  if (!sameLight) sun_ = Quat::lookRotation(lightDir), lightDir_ = lightDir;
  const Need n = need(viewSlice, world, eye);
  // Casters as far towards the sun as the world reaches, while the farthest receiver stays
  // within the span.
  const float nearZ =
      std::floor(std::max(n.zMin, n.zMax - kDepthSpan + kNearStep) / kNearStep) * kNearStep;
  if (sameLight && covers(n, nearZ)) return false;

  const float lo[2] = {n.min.x, n.min.y}, hi[2] = {n.max.x, n.max.y};
  float centre[2], half[2];
  for (int a = 0; a < 2; ++a) {
    fit_.level[a] = levelFor((hi[a] - lo[a]) / 2);
    half[a] = levelHalf(fit_.level[a]);
    const float texel = 2 * half[a] / kMapSize;
    centre[a] = std::round((lo[a] + hi[a]) / 2 / texel) * texel;
  }
  fit_.centre = {centre[0], centre[1]};
  fit_.half = {half[0], half[1]};
  fit_.nearZ = nearZ;
  valid_ = true;

  Mat4 box;
  box.at(0, 0) = 1 / half[0], box.at(0, 3) = -centre[0] / half[0];
  box.at(1, 1) = 1 / half[1], box.at(1, 3) = -centre[1] / half[1];
  box.at(2, 2) = 2 / kDepthSpan, box.at(2, 3) = -2 * nearZ / kDepthSpan - 1;
  viewProj_ = box * Mat4::rotation(sun_.inverse());
  return true;
}

}  // namespace wb
