#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"

namespace wb {

class GamePlayScript;
class TextLabel;

// The run's speed read-out: the driven vehicle's forward speed in whole kilometres per hour,
// reversing shown as a positive speed.
class Speedometer : public Behaviour {
 public:
  GamePlayScript* run = nullptr;
  TextLabel* speedText = nullptr;

  const char* className() const override { return "Speedometer"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void Update() override;

  static std::string kmhText(float metresPerSecond);
};

}  // namespace wb
