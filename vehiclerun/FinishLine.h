#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

class GamePlayScript;

// The finish of a vehicle run: a trigger across the road that completes the run when the
// vehicle being driven (the run's `Loader`, or any part under it) enters it. Other bodies and
// a run that has already ended are ignored, so the run completes once.
class FinishLine : public Behaviour {
 public:
  GamePlayScript* run = nullptr;

  const char* className() const override { return "FinishLine"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wb
