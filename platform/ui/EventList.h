#pragma once

#include <functional>
#include <vector>

namespace wb {

// A list of actions configured by the scene and fired together, in order.
struct EventList {
  std::vector<std::function<void()>> actions;
  void add(std::function<void()> a) { actions.push_back(std::move(a)); }
  void invoke() const {
    auto copy = actions;
    for (auto& a : copy) a();
  }
  bool empty() const { return actions.empty(); }
};

}  // namespace wb
