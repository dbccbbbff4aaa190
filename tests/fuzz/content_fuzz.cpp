// Any text as every content file the game reads: the key/value and table parsers and each
// loader's checks over them must report, never crash, hang or overflow.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelsData.h"
#include "platform/content/ContentFile.h"
#include "platform/kit/KitTuning.h"
#include "scenes/VehicleContent.h"
#include "shop/ShopPrices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wb;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  const KeyValueFile values = KeyValueFile::parse(text, "fuzz.ini", errors);
  VehicleRunContent::from(values, errors);
  KitTuning::enemyFrom(values, errors);
  KitTuning::playerFrom(values, errors);
  KitTuning::aimAssistFrom(values, errors);
  kWeaponPrices.from(values, errors);
  kVehiclePrices.from(values, errors);
  const TableFile table = TableFile::parse(text, "fuzz.csv", errors);
  KitTuning::weaponsFrom(table, errors);
  parseLevelTable(text, "fuzz.csv", errors);
  return 0;
}
