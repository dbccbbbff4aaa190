#pragma once

#include <array>
#include <string>
#include <vector>

namespace wb {

class KeyValueFile;
class Log;

// One shop's price list in whole dollars, from a file in content/: one value per item in shop
// order ("weapon1" to "weapon6", "vehicle1" to "vehicle6"), which the scene puts into both the
// shown and the charged price, so a shop never shows one amount and takes another. Item 1 is
// owned from the start; its value is only shown. A missing, malformed or out-of-range value
// (0 to 100 000 000) refuses the file with a message naming its line and key.
struct ShopPrices {
  using Prices = std::array<int, 6>;

  const char* fileName;  // in content/
  const char* itemKey;   // keys are this and the item's number from 1
  const char* shopName;  // for the message when the file cannot be read
  Prices defaults;

  Prices from(const KeyValueFile& file, std::vector<std::string>& errors) const;
  // From content/, messages to the log.
  Prices load(Log& log) const;
};

inline constexpr ShopPrices kWeaponPrices{
    "prices_weapons.ini", "weapon", "weapon shop", {0, 250, 600, 1000, 1600, 2500}};
inline constexpr ShopPrices kVehiclePrices{
    "prices_vehicles.ini", "vehicle", "vehicle shop", {0, 300, 750, 1200, 1800, 2700}};

}  // namespace wb
