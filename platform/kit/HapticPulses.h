#pragma once

#include <algorithm>

#include "platform/runtime/AppServices.h"

namespace wb {

// How the kit's moments feel in the hand. Damage taken thumps the heavy motor, harder the
// bigger the bite; a kill the player made is a short crisp tick of the light motor; the
// player's death one long shake. A hit the player lands has no pulse: an automatic gun would
// blur every pulse into one hum, and the hit marker already says it.
struct HapticPulses {
  static RumblePulse hurt(float damage, float maximumHitPoints) {
    const float share = std::clamp(damage / std::max(1.0f, maximumHitPoints) * 4, 0.0f, 1.0f);
    return {0.3f + 0.5f * share, 0.15f, 110};
  }
  static RumblePulse kill() { return {0.0f, 0.55f, 60}; }
  static RumblePulse death() { return {1.0f, 0.6f, 450}; }
};

}  // namespace wb
