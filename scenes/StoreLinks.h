#pragma once

#include <string>

namespace wb {

class Log;

// The app store pages the game opens, from content/links.ini: the game's own page ("rate_us")
// and the maker's other games ("more_games"). A file that cannot be read is logged and leaves
// both empty, which opens nothing.
struct StoreLinks {
  std::string rateUs;
  std::string moreGames;

  static StoreLinks load(Log& log);
};

}  // namespace wb
