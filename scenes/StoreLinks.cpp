#include "scenes/StoreLinks.h"

#include "platform/content/ContentFile.h"
#include "platform/content/ContentLoad.h"

namespace wb {

StoreLinks StoreLinks::load(Log& log) {
  return loadContent<KeyValueFile>(
      "links.ini", log, "no store page opens", StoreLinks{},
      [](const KeyValueFile& f, std::vector<std::string>&) {
        return StoreLinks{f.text("rate_us").value_or(""), f.text("more_games").value_or("")};
      });
}

}  // namespace wb
