#include "level/LevelsData.h"

#include "platform/content/ContentFile.h"

namespace wb {
namespace {

// Bounds a designer cannot mean to pass: the countdown shows minutes and seconds up to 99:59,
// a heal count is shown and counted down, a wave larger than this would not fit an arena.
constexpr int kMaxEnemies = 1000;
constexpr float kMaxLevelSeconds = 99 * 60 + 59;
constexpr int kMaxHeals = 99;
constexpr std::size_t kMaxLevels = 100;

std::vector<LevelsData> rowsOf(const TableFile& table, const std::string& sourceName,
                               std::vector<std::string>& errors) {
  if (!table.requireColumns({"levelno", "enemiesCount", "levelTime", "healthUseCount"}, errors))
    return {};
  if (table.rowCount() > kMaxLevels)
    errors.push_back(sourceName + ": " + std::to_string(table.rowCount()) +
                     " levels, more than a page can hold (" + std::to_string(kMaxLevels) +
                     "); the rest are left out");
  std::vector<LevelsData> rows;
  for (std::size_t i = 0; i < table.rowCount() && i < kMaxLevels; ++i) {
    const std::size_t before = errors.size();
    LevelsData row;
    row.levelno = table.text(i, "levelno").value_or("");
    auto enemies = table.integerIn(i, "enemiesCount", 0, kMaxEnemies, errors);
    auto time = table.numberIn(i, "levelTime", 1, kMaxLevelSeconds, errors);
    auto heals = table.integerIn(i, "healthUseCount", 0, kMaxHeals, errors);
    if (errors.size() != before) break;  // later rows would shift onto the wrong levels
    row.enemiesCount = *enemies;
    row.levelTime = *time;
    row.healthUseCount = *heals;
    rows.push_back(row);
  }
  if (rows.empty() && errors.empty()) errors.push_back(sourceName + ": the table has no levels");
  return rows;
}

}  // namespace

std::vector<LevelsData> parseLevelTable(const std::string& text, const std::string& sourceName,
                                        std::vector<std::string>& errors) {
  TableFile table = TableFile::parse(text, sourceName, errors);
  return rowsOf(table, sourceName, errors);
}

std::vector<LevelsData> loadLevelTable(const std::string& path, std::vector<std::string>& errors) {
  bool ok = false;
  std::string error;
  std::string text = readWholeFile(path, ok, error);
  if (!ok) {
    errors.push_back(error);
    return {};
  }
  return parseLevelTable(text, path, errors);
}

}  // namespace wb
