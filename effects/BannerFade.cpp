/*
 * Remembers the alpha each image and label had at Awake and rescales from it every frame, so
 * repeated fades never compound; OnEnable restarts the clock.
 */
#include "effects/BannerFade.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace wb {
namespace {

template <class F>
void eachInTree(SceneObject& o, const F& f) {
  f(o);
  for (const auto& child : o.children()) eachInTree(*child, f);
}

}  // namespace

void BannerFade::reflect(Reflection& r) {
  WB_FIELD(r, holdSeconds);
  WB_FIELD(r, fadeSeconds);
}

void BannerFade::Awake() {
  // The stored pointers lead into the components, so those must outlive this behaviour's updates.
  eachInTree(object(), [this](SceneObject& o) {
    if (auto* image = o.get<Image>()) colours_.push_back({&image->color, image->color.a});
    if (auto* label = o.get<TextLabel>()) colours_.push_back({&label->color, label->color.a});
  });
}

void BannerFade::OnEnable() {
  shown_ = 0;
  apply();
}

void BannerFade::Update() {
  shown_ += static_cast<float>(time().deltaTime);
  apply();
}

float BannerFade::strength() const {
  if (shown_ <= holdSeconds) return 1;
  // Also keeps the division below from meeting zero.
  if (fadeSeconds <= 0) return 0;
  // With the default times, 1.45 seconds gives 1 - 0.25 / 0.5 = 0.5.
  return std::clamp(1 - (shown_ - holdSeconds) / fadeSeconds, 0.0f, 1.0f);
}

void BannerFade::apply() {
  const float s = strength();
  for (auto& [colour, alpha] : colours_) colour->a = alpha * s;
}

}  // namespace wb
