#include "shop/ShopPrices.h"

#include "platform/content/ContentFile.h"
#include "platform/content/ContentLoad.h"

namespace wb {

ShopPrices::Prices ShopPrices::from(const KeyValueFile& file,
                                    std::vector<std::string>& errors) const {
  Prices prices = defaults;
  for (std::size_t k = 0; k < prices.size(); ++k) {
    const std::string key = itemKey + std::to_string(k + 1);
    std::optional<int> value = file.integer(key, errors);
    if (!value) continue;
    if (*value < 0) {
      errors.push_back(std::string(fileName) + ": " + key + " must be 0 or more, got " +
                       std::to_string(*value) + "; keeping " + std::to_string(prices[k]));
      continue;
    }
    prices[k] = *value;
  }
  return prices;
}

ShopPrices::Prices ShopPrices::load(Log& log) const {
  return loadContent<KeyValueFile>(
      fileName, log, std::string("the ") + shopName + " keeps its default prices", defaults,
      [this](const KeyValueFile& file, std::vector<std::string>& errors) {
        return from(file, errors);
      });
}

}  // namespace wb
