#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/SettingsStore.h"

namespace wb {

// What a persistent store back end tells about itself: detail lines for the log (prefixed
// "progress store: ") and short notices for the player, which wait until a listener is set.
class StoreReports {
 public:
  using LogFn = std::function<void(const std::string&)>;

  explicit StoreReports(LogFn log) : log_(std::move(log)) {}

  void say(const std::string& line) const {
    if (log_) log_("progress store: " + line);
  }

  void notify(const std::string& notice) {
    if (notice_)
      notice_(notice);
    else
      unheard_.push_back(notice);
  }

  void reportNoticesTo(SettingsStore::NoticeFn notice) {
    notice_ = std::move(notice);
    if (!notice_) return;
    for (const std::string& text : unheard_) notice_(text);
    unheard_.clear();
  }

  // Nothing will be saved this run: `detail` for the log, `reason` completes the player's notice.
  void keepInMemory(const std::string& detail, const std::string& reason) {
    say(detail + "; progress is kept in memory for this run only");
    notify("Progress will not be saved: " + reason + ".");
  }

 private:
  LogFn log_;
  SettingsStore::NoticeFn notice_;
  std::vector<std::string> unheard_;
};

}  // namespace wb
