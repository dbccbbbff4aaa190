#pragma once

#include <string>
#include <vector>

namespace wb {

// One row of a gameplay scene's level table: row i describes level i + 1. `levelTime` is the
// countdown in seconds; `enemiesCount` is the size of every wave of the level.
struct LevelsData {
  std::string levelno;  // a label for the designer; nothing reads it
  int enemiesCount = 0;
  float levelTime = 0;
  int healthUseCount = 0;
};

// Reads a level table from CSV text with the columns levelno, enemiesCount, levelTime and
// healthUseCount. Every bad cell or out-of-range value adds a message naming the source, row
// and column to `errors`, and its row is left out, so a broken table never reaches play.
std::vector<LevelsData> parseLevelTable(const std::string& text, const std::string& sourceName,
                                        std::vector<std::string>& errors);
// The same from a file; a file that cannot be read gives one message and an empty table.
std::vector<LevelsData> loadLevelTable(const std::string& path, std::vector<std::string>& errors);

}  // namespace wb
