#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

class RectTransform;
class TextLabel;

// The score popup's animation: popups on one canvas form a column, the newest at the place the
// template gives it and each older one a `slotHeight` higher, so a burst of hits reads as a list
// of numbers rather than one blob. A popup fades out over the last part of its `lifetime`
// (seconds of game time); one pushed past `visibleSlots` fades at once. Heights in canvas
// reference units.
class FloatingTextMotion final : public Behaviour {
 public:
  RectTransform* rect = nullptr;
  TextLabel* label = nullptr;
  float lifetime = 0.8f;
  float slotHeight = 56;
  int visibleSlots = 4;

  const char* className() const override { return "FloatingTextMotion"; }
  void reflect(Reflection& r) override;
  void OnEnable() override;
  void Update() override;

  // Newer popups beside this one on its canvas: 0 for the newest.
  int rank() const;

 private:
  Vec2 home_;
  float lift_ = 0;
  float age_ = 0;
  float opacity_ = 1;
  float baseAlpha_ = 1;
  bool placed_ = false;
};

}  // namespace wb
