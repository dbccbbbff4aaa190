#pragma once

#include "platform/runtime/Math.h"
#include "platform/window/Frustum.h"
#include "platform/window/Mat4.h"

namespace wb {

// The sun's orthographic box over what the camera can see shadows on: the camera's view up to
// the shadow distance, clipped to the world's bounds, in the sun's frame. Its sides come from a
// ladder of sizes no coarser than a texel of kMaxHalfSize * 2 / kMapSize, and its centre
// steps in whole texels of its size, so every box of one size lays the same texel grid on the
// world: shadow edges stay still while the camera moves or turns. A box is kept while what it
// must cover stays inside it and it is not much too large, so a map drawn for it keeps.
class ShadowFit {
 public:
  static constexpr int kMapSize = 1024;
  static constexpr float kMaxHalfSize = 40;
  static constexpr float kShadowDistance = 60;
  // From the nearest caster to the farthest receiver; fixed, so the shaders' depth bias
  // stays the same length in metres.
  static constexpr float kDepthSpan = 199;

  // Fits the box to a camera at `eye` through its world-to-clip up to the shadow distance
  // (`viewSlice`) and to the world's bounds. Returns whether the box changed (a map drawn for
  // the old one is stale).
  bool update(Vec3 lightDir, const Mat4& viewSlice, const Bounds& world, Vec3 eye);
  // World to the sun's clip space; the map covers clip -1..1.
  const Mat4& viewProjection() const { return viewProj_; }
  // Half-size of the box across and up the sun's view, in metres.
  Vec2 halfSize() const { return fit_.half; }

 private:
  struct Fit {
    Vec2 centre, half;
    int level[2];
    float nearZ;
  };
  // What the box must reach this frame in the sun's frame: the receivers' extent across and
  // up, the farthest receiver's depth and the world's nearest point to the sun.
  struct Need {
    Vec2 min, max;
    float zMax, zMin;
  };
  Need need(const Mat4& viewSlice, const Bounds& world, Vec3 eye) const;
  bool covers(const Need& n, float nearZ) const;

  bool valid_ = false;
  Vec3 lightDir_;
  Quat sun_;
  Fit fit_{};
  Mat4 viewProj_;
};

}  // namespace wb
