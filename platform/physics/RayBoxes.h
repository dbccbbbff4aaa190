#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

#include <cmath>
#include <utility>

namespace wb {

// One ray's test against broadphase boxes, for a plain pass over a world's objects. Long rays
// across an arena meet most nodes of the broadphase's trees anyway (the ground's box spans
// them all), so walking those costs more than testing each box once. The boxes are the
// broadphase's own, read as the ray is cast.
class RayBoxes {
 public:
  RayBoxes(const btVector3& from, const btVector3& to) : from_(from) {
    lo_ = from;
    hi_ = from;
    lo_.setMin(to);
    hi_.setMax(to);
    const btVector3 d = to - from;
    for (int a = 0; a < 3; ++a) {
      flat_[a] = std::fabs(d[a]) < 1e-12f;
      inverse_[a] = flat_[a] ? 0 : 1 / d[a];
    }
  }

  // Whether the segment meets the proxy's box.
  bool meets(const btBroadphaseProxy& p) const {
    // Most boxes lie wholly to one side of the segment's own box.
    if (p.m_aabbMax.x() + kSlack < lo_.x() || p.m_aabbMin.x() - kSlack > hi_.x() ||
        p.m_aabbMax.z() + kSlack < lo_.z() || p.m_aabbMin.z() - kSlack > hi_.z() ||
        p.m_aabbMax.y() + kSlack < lo_.y() || p.m_aabbMin.y() - kSlack > hi_.y())
      return false;
    btScalar enter = 0, exit = 1;
    for (int a = 0; a < 3; ++a) {
      const btScalar lo = p.m_aabbMin[a] - kSlack, hi = p.m_aabbMax[a] + kSlack;
      if (flat_[a]) {
        if (from_[a] < lo || from_[a] > hi) return false;
        continue;
      }
      btScalar t1 = (lo - from_[a]) * inverse_[a], t2 = (hi - from_[a]) * inverse_[a];
      if (t1 > t2) std::swap(t1, t2);
      enter = t1 > enter ? t1 : enter;
      exit = t2 < exit ? t2 : exit;
      if (enter > exit) return false;
    }
    return true;
  }

 private:
  // Metres a box is taken wider than stored, so rounding in this test never drops an object
  // whose shape the ray would hit right at the box's face.
  static constexpr btScalar kSlack = 1e-3f;

  btVector3 from_;
  btVector3 lo_, hi_;  // the segment's box
  btScalar inverse_[3];
  bool flat_[3];
};

}  // namespace wb
