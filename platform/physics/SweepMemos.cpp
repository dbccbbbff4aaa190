#include "platform/physics/SweepMemos.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstring>

#include "platform/physics/Collider.h"

namespace wb {
namespace {

// Metres the box of objects looked at reaches past the capsule's path: past the shapes'
// collision margins and the cast's allowed penetration, so nothing it could meet is missed.
constexpr float kNearMargin = 0.25f;

struct Gather : btBroadphaseAabbCallback {
  Gather(std::vector<const btCollisionObject*>& out) : found(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<const btCollisionObject*>& found;
};

}  // namespace

bool SweepMemos::Nearby::operator==(const Nearby& o) const {
  return object == o.object && build == o.build &&
         std::memcmp(&at, &o.at, sizeof(btTransform)) == 0;
}

std::optional<std::optional<RaycastHit>> SweepMemos::find(const Sweep& sweep,
                                                          btBroadphaseInterface& broadphase,
                                                          Passes passes) {
  const float reachX = sweep.radius + kNearMargin;
  const float reachY = std::max(sweep.radius, sweep.height * 0.5f) + kNearMargin;
  const btVector3 reach(reachX, reachY, reachX);
  const btVector3 lo(std::min(sweep.from.x, sweep.to.x), std::min(sweep.from.y, sweep.to.y),
                     std::min(sweep.from.z, sweep.to.z));
  const btVector3 hi(std::max(sweep.from.x, sweep.to.x), std::max(sweep.from.y, sweep.to.y),
                     std::max(sweep.from.z, sweep.to.z));
  objects_.clear();
  Gather gather(objects_);
  broadphase.aabbTest(lo - reach, hi + reach, gather);
  // The broadphase's order follows its trees, which rebalance: compare as sets.
  std::sort(objects_.begin(), objects_.end());
  asked_ = sweep;
  near_.clear();
  // What the filter passes over cannot stop the sweep, wherever it is (the player's own turning
  // capsule, say); something that starts or stops passing comes or goes from the list.
  for (const btCollisionObject* o : objects_)
    if (passes(o, sweep.filter)) near_.push_back({o, o->getUserIndex2(), o->getWorldTransform()});
  for (std::size_t i = 0; i < used_; ++i)
    if (memos_[i].sweep == sweep && memos_[i].near == near_) return memos_[i].hit;
  return std::nullopt;
}

void SweepMemos::remember(const std::optional<RaycastHit>& hit) {
  // What the sweep met is among the objects near it, so a memo never outlives its collider;
  // anything else is not kept.
  if (hit && std::none_of(near_.begin(), near_.end(), [&](const Nearby& n) {
        return n.object->getUserPointer() == hit->collider;
      }))
    return;
  Memo& m = memos_[next_];
  m.sweep = asked_;
  m.near = near_;
  m.hit = hit;
  next_ = (next_ + 1) % kMemos;
  used_ = std::max(used_, next_ == 0 ? kMemos : next_);
}

}  // namespace wb
