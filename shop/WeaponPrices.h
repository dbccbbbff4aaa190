#pragma once

#include <array>
#include <string>
#include <vector>

namespace wb {

class KeyValueFile;
class Log;

// The price of each shop weapon in whole dollars, from content/prices_weapons.ini: one value
// per weapon ("weapon1" to "weapon6"), used both as the price shown and the price charged, so
// the shop never shows one amount and takes another. Weapon 1 is owned from the start; its
// value is only shown. A missing, malformed or negative value gets a message naming the file
// and the key, and keeps its default.
struct WeaponPrices {
  static constexpr std::array<int, 6> kDefaults{0, 250, 600, 1000, 1600, 2500};
  static constexpr const char* kFileName = "prices_weapons.ini";

  static std::array<int, 6> from(const KeyValueFile& file, std::vector<std::string>& errors);
  // From content/, messages to the log.
  static std::array<int, 6> load(Log& log);
};

}  // namespace wb
