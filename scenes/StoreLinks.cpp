/*
 * Reads the two store links from a content file and decides which addresses count as links.
 * Loading puts both through the same check that callers can use on their own.
 */
#include "scenes/StoreLinks.h"

#include <array>

#include "platform/content/ContentFile.h"
#include "platform/content/ContentLoad.h"

namespace wb {

bool StoreLinks::openable(const std::string& url) {
  static constexpr std::array<const char*, 4> kSchemes = {
      "https:", "market:", "itms-apps:", "amzn:"};
  for (const char* scheme : kSchemes) {
    const std::string prefix = scheme;
    // Something must follow the scheme, so a bare "https:" fails, and the match is case-sensitive.
    if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0) {
      // Refuses spaces and control characters anywhere. The cast keeps bytes above 0x7f from
      // comparing as negative and being refused too.
      for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
      return true;
    }
  }
  return false;
}

StoreLinks StoreLinks::load(Log& log) {
  return loadContent<KeyValueFile>("links.ini", log, "no store page opens", StoreLinks{},
                                   [](const KeyValueFile& f, std::vector<std::string>& errors) {
                                     StoreLinks links;
                                     // A missing key reads as empty and fails the check, so both
                                     // are required; both are checked before returning, so one
                                     // load can report two errors.
                                     for (auto [key, url] : {std::pair{"rate_us", &links.rateUs},
                                                             {"more_games", &links.moreGames}}) {
                                       *url = f.text(key).value_or("");
                                       if (!openable(*url))
                                         errors.push_back(f.where(key) + " = \"" + *url +
                                                          "\" is not an https: or app store link");
                                     }
                                     return links;
                                   });
}

}  // namespace wb
