#include "shop/ShopPrices.h"

#include "platform/content/ContentFile.h"
#include "platform/content/ContentLoad.h"

namespace wb {
namespace {

// A price past this could not be earned in a lifetime of play, and no label fits it.
constexpr int kMaxPrice = 100'000'000;

}  // namespace

ShopPrices::Prices ShopPrices::from(const KeyValueFile& file,
                                    std::vector<std::string>& errors) const {
  Prices prices = defaults;
  for (std::size_t k = 0; k < prices.size(); ++k) {
    const std::string key = itemKey + std::to_string(k + 1);
    if (std::optional<int> value = file.integerIn(key, 0, kMaxPrice, errors)) prices[k] = *value;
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
