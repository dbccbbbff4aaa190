#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"

namespace wb {

class AnimationPlayer;
class TextLabel;

// The score popup: a text that plays its animation once and then removes its own object after
// the length of the first clip playing on layer 0. Its label is the one beside the animator.
class FloatingText : public Behaviour {
 public:
  AnimationPlayer* animator = nullptr;
  TextLabel* damageText = nullptr;

  const char* className() const override { return "FloatingText"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void OnEnable() override;

  void SetText(const std::string& text);
};

}  // namespace wb
