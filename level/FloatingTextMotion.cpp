#include "level/FloatingTextMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace wb {
namespace {

constexpr float kFadeFrom = 0.65f;       // share of the lifetime spent at full strength
constexpr float kEaseRate = 18;          // per second, how fast a popup climbs to its slot
constexpr float kPushedOutFadeRate = 8;  // per second, for popups past the visible slots

}  // namespace

void FloatingTextMotion::reflect(Reflection& r) {
  WB_FIELD(r, lifetime);
  WB_FIELD(r, slotHeight);
  WB_FIELD(r, visibleSlots);
}

void FloatingTextMotion::OnEnable() {
  if (rect && !placed_) home_ = rect->anchoredPosition;
  if (label && !placed_) baseAlpha_ = label->color.a;
  placed_ = true;
  age_ = 0;
  lift_ = 0;
  opacity_ = 1;
}

int FloatingTextMotion::rank() const {
  const SceneObject* parent = object().parent();
  if (!parent) return 0;
  // Popups join the end of their canvas, so the siblings after this one are the newer ones.
  int newer = 0;
  bool after = false;
  for (const auto& sibling : parent->children()) {
    if (sibling.get() == &object()) {
      after = true;
      continue;
    }
    const auto* other = sibling->get<FloatingTextMotion>();
    if (after && other && other->isActiveAndEnabled()) ++newer;
  }
  return newer;
}

void FloatingTextMotion::Update() {
  const float dt = static_cast<float>(time().deltaTime);
  age_ += dt;
  const int r = rank();
  lift_ += (static_cast<float>(r) * slotHeight - lift_) * (1 - std::exp(-kEaseRate * dt));
  if (rect) rect->anchoredPosition = {home_.x, home_.y - lift_};
  const float life = lifetime > 0 ? age_ / lifetime : 1;
  float fade = life <= kFadeFrom ? 1 : 1 - (life - kFadeFrom) / (1 - kFadeFrom);
  if (r >= visibleSlots) opacity_ = std::max(0.0f, opacity_ - kPushedOutFadeRate * dt);
  if (label) label->color.a = baseAlpha_ * std::clamp(std::min(fade, opacity_), 0.0f, 1.0f);
}

}  // namespace wb
