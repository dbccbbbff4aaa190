#include "level/LevelsData.h"

#include "platform/content/ContentFile.h"

namespace wb {
namespace {

std::vector<LevelsData> rowsOf(const TableFile& table, const std::string& sourceName,
                               std::vector<std::string>& errors) {
  for (const char* column : {"levelno", "enemiesCount", "levelTime", "healthUseCount"})
    if (!table.hasColumn(column)) {
      errors.push_back(sourceName + ": missing column " + column);
      return {};
    }
  std::vector<LevelsData> rows;
  for (std::size_t i = 0; i < table.rowCount(); ++i) {
    const std::size_t before = errors.size();
    LevelsData row;
    row.levelno = table.text(i, "levelno").value_or("");
    auto enemies = table.integer(i, "enemiesCount", errors);
    auto time = table.number(i, "levelTime", errors);
    auto heals = table.integer(i, "healthUseCount", errors);
    const std::string where = sourceName + " row " + std::to_string(i + 1) + ": ";
    if (enemies && *enemies < 0) errors.push_back(where + "enemiesCount must be 0 or more");
    if (time && !(*time > 0)) errors.push_back(where + "levelTime must be above 0 seconds");
    if (heals && *heals < 0) errors.push_back(where + "healthUseCount must be 0 or more");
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
  std::string text = readWholeFile(path, ok);
  if (!ok) {
    errors.push_back(path + ": cannot be read");
    return {};
  }
  return parseLevelTable(text, path, errors);
}

}  // namespace wb
