/*
 * Keeps posted texts with their times and works out from the caller's clock which still show.
 */
#include "platform/runtime/Notices.h"

#include <algorithm>

namespace wb {

void Notices::post(const std::string& text, double now) {
  std::erase_if(posted_, [&](const Posted& p) { return now - p.at >= kShowSeconds; });
  posted_.push_back({text, now});
}

std::vector<Notices::Shown> Notices::showing(double now) const {
  std::vector<Shown> shown;
  for (const Posted& p : posted_) {
    const double left = kShowSeconds - (now - p.at);
    if (left <= 0) continue;
    // With 0.25 s left the opacity is 0.25 / 0.5 = 0.5.
    shown.push_back({p.text, static_cast<float>(std::min(1.0, left / kFadeSeconds))});
  }
  return shown;
}

}  // namespace wb
