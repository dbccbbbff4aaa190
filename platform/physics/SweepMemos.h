#pragma once

#include <LinearMath/btTransform.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

class btBroadphaseInterface;
class btCollisionObject;

namespace wb {

// The answers of the last few capsule sweeps, each kept with every object whose broadphase box
// reached into the sweep's path, as it then stood. A player standing still sweeps the same path
// into the ground every frame: while no object near it moved, was rebuilt, came or went, the
// cast would meet what it met before, so that answer is given again without casting.
class SweepMemos {
 public:
  struct Sweep {
    Vec3 from, to;
    float radius = 0, height = 0;
    QueryFilter filter;
    bool operator==(const Sweep& o) const {
      return from == o.from && to == o.to && radius == o.radius && height == o.height &&
             filter.ignore == o.filter.ignore && filter.includeTriggers == o.filter.includeTriggers;
    }
  };

  // Whether the sweep's filter lets an object stop it.
  using Passes = bool (*)(const btCollisionObject*, const QueryFilter&);

  // Looks up `sweep` among the objects near its path now; on a miss the caller casts and hands
  // the answer to remember(), which files it with those objects.
  std::optional<std::optional<RaycastHit>> find(const Sweep& sweep,
                                                btBroadphaseInterface& broadphase, Passes passes);
  void remember(const std::optional<RaycastHit>& hit);

 private:
  struct Nearby {
    const btCollisionObject* object;
    int build;  // the object's build number: a new object at a reused address differs
    btTransform at;
    bool operator==(const Nearby& o) const;
  };
  struct Memo {
    Sweep sweep;
    std::vector<Nearby> near;
    std::optional<RaycastHit> hit;
  };
  static constexpr std::size_t kMemos = 4;

  Sweep asked_;
  std::vector<const btCollisionObject*> objects_;  // scratch: what the broadphase offered
  std::vector<Nearby> near_;                       // near the path asked for last
  std::array<Memo, kMemos> memos_;
  std::size_t used_ = 0, next_ = 0;
};

}  // namespace wb
