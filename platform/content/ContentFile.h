#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wb {

// Designer-edited data. Two plain-text forms, both with `#` comments and blank lines allowed:
//  - key/value files: `name = value` per line;
//  - tables: a header line of column names, then one row per line, cells separated by commas.
// Every reader reports a bad value with the file, line and field, never a crash; callers keep
// their defaults for what could not be read.
class KeyValueFile {
 public:
  static std::optional<KeyValueFile> load(const std::string& path, std::string& error);
  static KeyValueFile parse(const std::string& text, const std::string& sourceName,
                            std::vector<std::string>& errors);

  bool has(const std::string& key) const { return values_.count(key) != 0; }
  std::optional<std::string> text(const std::string& key) const;
  // The value as a number; nullopt with a message in `errors` when absent or malformed.
  std::optional<int> integer(const std::string& key, std::vector<std::string>& errors) const;
  std::optional<float> number(const std::string& key, std::vector<std::string>& errors) const;
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  template <typename T>
  std::optional<T> read(const std::string& key, std::optional<T> (*parse)(const std::string&),
                        const char* what, std::vector<std::string>& errors) const;
  std::string source_;
  std::map<std::string, std::string> values_;
  std::map<std::string, int> lines_;
};

class TableFile {
 public:
  static std::optional<TableFile> load(const std::string& path, std::string& error);
  static TableFile parse(const std::string& text, const std::string& sourceName,
                         std::vector<std::string>& errors);

  std::size_t rowCount() const { return rows_.size(); }
  bool hasColumn(const std::string& column) const;
  std::optional<std::string> text(std::size_t row, const std::string& column) const;
  std::optional<int> integer(std::size_t row, const std::string& column,
                             std::vector<std::string>& errors) const;
  std::optional<float> number(std::size_t row, const std::string& column,
                              std::vector<std::string>& errors) const;

 private:
  template <typename T>
  std::optional<T> read(std::size_t row, const std::string& column,
                        std::optional<T> (*parse)(const std::string&), const char* what,
                        std::vector<std::string>& errors) const;
  std::string where(std::size_t row, const std::string& column) const;
  std::string source_;
  std::vector<std::string> columns_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<int> rowLines_;
};

// Strict decimal parsing: the whole text must be the number (surrounding blanks allowed).
std::optional<int> parseInt(const std::string& text);
std::optional<float> parseFloat(const std::string& text);
std::string readWholeFile(const std::string& path, bool& ok);

}  // namespace wb
