#pragma once

#include <string>

namespace wb {

class Log;

// The app store pages the game opens, from content/links.ini: the game's own page ("rate_us")
// and the maker's other games ("more_games"). Only `https:` pages and the app stores' own
// schemes are links; anything else (a `file:` path, a script, a blank) refuses the file. A file
// that cannot be read or is refused is logged and leaves both empty, which opens nothing.
struct StoreLinks {
  std::string rateUs;
  std::string moreGames;

  static StoreLinks load(Log& log);
  // Whether `url` may be handed to the device to open.
  static bool openable(const std::string& url);
};

}  // namespace wb
