#pragma once

#include <array>
#include <string>
#include <vector>

namespace wb {

class KeyValueFile;
class Log;

// The price of each vehicle in whole dollars, from content/prices_vehicles.ini: one value per
// vehicle ("vehicle1" to "vehicle6"), which the scene puts into both the shown and the charged
// price, so the shop never shows one amount and takes another. Vehicle 1 is owned from the
// start; its value is only shown. A missing, malformed or negative value keeps its default
// with a message naming the file, line and key.
struct VehiclePrices {
  static constexpr std::array<int, 6> kDefaults{0, 300, 750, 1200, 1800, 2700};
  static constexpr const char* kFileName = "prices_vehicles.ini";

  static std::array<int, 6> from(const KeyValueFile& file, std::vector<std::string>& errors);
  // From content/, messages to the log.
  static std::array<int, 6> load(Log& log);
};

}  // namespace wb
