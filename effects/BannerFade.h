#pragma once

#include <utility>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

// Keeps a banner brief without hiding its object: each time the object is shown, the images
// and labels under it are at full strength for `holdSeconds` and then fade out over
// `fadeSeconds` (game time), so a banner that stays shown until something hides it no longer
// sits over the fight. The object stays active all the while.
class BannerFade : public Behaviour {
 public:
  float holdSeconds = 1.2f;
  float fadeSeconds = 0.5f;

  const char* className() const override { return "BannerFade"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // 1 while holding, falling to 0 at the end of the fade.
  float strength() const;

 private:
  void apply();
  std::vector<std::pair<Color*, float>> colours_;  // each colour with its own alpha
  float shown_ = 0;
};

}  // namespace wb
