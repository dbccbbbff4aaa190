/*
 * Reads the weapon prices from their content file over a set of defaults. load opens the file and
 * writes the messages to the log, while from does the checking on an already parsed file.
 */
#include "shop/WeaponPrices.h"

#include "platform/content/ContentFile.h"
#include "platform/content/ContentPaths.h"
#include "platform/runtime/Log.h"

namespace wb {

std::array<int, 6> WeaponPrices::from(const KeyValueFile& file, std::vector<std::string>& errors) {
  // Starting from the defaults lets a skipped key simply keep its entry.
  std::array<int, 6> prices = kDefaults;
  for (std::size_t k = 0; k < prices.size(); ++k) {
    const std::string key = "weapon" + std::to_string(k + 1);
    std::optional<int> value = file.integer(key, errors);
    if (!value) continue;
    if (*value < 0) {
      // For weapon2 = -5 this reads "weapon2 must be 0 or more, got -5; keeping 250".
      errors.push_back(std::string(kFileName) + ": " + key + " must be 0 or more, got " +
                       std::to_string(*value) + "; keeping " + std::to_string(prices[k]));
      continue;
    }
    prices[k] = *value;
  }
  return prices;
}

std::array<int, 6> WeaponPrices::load(Log& log) {
  std::string error;
  std::optional<KeyValueFile> file = KeyValueFile::load(contentPath(kFileName), error);
  if (!file) {
    log.line(error + "; the shop keeps its default prices");
    return kDefaults;
  }
  std::vector<std::string> errors;
  // A file can load and still leave a message, which is logged ahead of those about single prices.
  if (!error.empty()) errors.push_back(error);
  std::array<int, 6> prices = from(*file, errors);
  for (const std::string& e : errors) log.line(e);
  return prices;
}

}  // namespace wb
