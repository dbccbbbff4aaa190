#pragma once

#include <string>
#include <vector>

namespace wb {

// Frame times of a window run, summarised as a player feels them: the median, the slow
// tenth and the slowest hundredth, each also as a share of a 60 Hz frame.
class FrameStats {
 public:
  static constexpr double kBudgetMs = 1000.0 / 60;

  void add(double ms) { samples_.push_back(ms); }
  std::size_t count() const { return samples_.size(); }
  // The sample at or above `fraction` of the sorted samples (nearest rank); 0 with none.
  double percentile(double fraction) const;
  // One line: count, median, p90 and p99 in ms and their share of the budget.
  std::string summary() const;

 private:
  std::vector<double> samples_;
};

}  // namespace wb
