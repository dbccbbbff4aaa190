#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

// On the player's object, beside its trigger collider: a heal pickup (an object tagged
// "Usable") that enters the trigger becomes one more heal chance of the level session, plays
// the pickup sound and is deactivated, so it is picked up once. Other colliders are ignored.
class playerTrigger : public Behaviour {
 public:
  static constexpr const char* kPickupTag = "Usable";

  const char* className() const override { return "playerTrigger"; }
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wb
