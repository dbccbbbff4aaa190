/*
 * Sorts a copy of the recorded frame times to pick out percentiles, and prints three of them
 * against the frame budget.
 */
#include "platform/window/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wb {

double FrameStats::percentile(double fraction) const {
  if (samples_.empty()) return 0;
  std::vector<double> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  // Ranks count from 1, hence the step back: with 10 samples, 0.9 gives rank 9 and index 8. A
  // fraction of 0 gives rank 0, which is held at the smallest sample.
  double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
  std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameStats::summary() const {
  double median = percentile(0.5), p90 = percentile(0.9), p99 = percentile(0.99);
  char line[200];
  std::snprintf(line, sizeof line,
                "frame stats: %zu frames, median %.2f ms (%.0f %% of %.1f ms), p90 %.2f ms "
                "(%.0f %%), p99 %.2f ms (%.0f %%)",
                count(), median, median / kBudgetMs * 100, kBudgetMs, p90, p90 / kBudgetMs * 100,
                p99, p99 / kBudgetMs * 100);
  return line;
}

}  // namespace wb
