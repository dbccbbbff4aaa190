/*
 * Stores each line, then hands it to the sink if one is set, and searches the stored lines from
 * the mark onward.
 */
#include "platform/runtime/Log.h"

namespace wb {

void Log::line(const std::string& text) {
  // Keep memory bounded in long play sessions; tests never come near this.
  constexpr std::size_t kMaxLines = 200000;
  if (lines_.size() >= kMaxLines) {
    std::size_t drop = kMaxLines / 2;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
    // The mark follows its line: 150000 becomes 50000, while a mark among the dropped lines
    // becomes 0.
    mark_ = mark_ > drop ? mark_ - drop : 0;
  }
  lines_.push_back(text);
  if (sink_) sink_(text);
}

std::vector<std::string> Log::sinceMark() const {
  return {lines_.begin() + static_cast<std::ptrdiff_t>(mark_), lines_.end()};
}

bool Log::containsSinceMark(const std::string& fragment) const {
  for (std::size_t i = mark_; i < lines_.size(); ++i)
    if (lines_[i].find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace wb
