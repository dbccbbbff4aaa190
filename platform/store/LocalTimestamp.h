#pragma once

#include <chrono>
#include <ctime>
#include <string>

namespace wb {

// The local time as YYYYMMDD-HHMMSS, for the names saved progress is set aside under.
inline std::string localTimestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace wb
