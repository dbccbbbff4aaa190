#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wb {

// Designer-edited data. Two plain-text forms, both with `#` comments and blank lines allowed:
//  - key/value files: `name = value` per line;
//  - tables: a header line of column names, then one row per line, cells separated by commas.
// A `#` at the start of a line or after a blank starts a comment; inside a value (a link's
// fragment) it is kept. A UTF-8 byte-order mark is skipped. Every reader reports a bad value
// with the file, line and field, never a crash; a loader refuses a file with any such message.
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
  // As integer() and number(), also nullopt with a message when outside [lo, hi].
  std::optional<int> integerIn(const std::string& key, int lo, int hi,
                               std::vector<std::string>& errors) const;
  std::optional<float> numberIn(const std::string& key, float lo, float hi,
                                std::vector<std::string>& errors) const;
  // "FILE:LINE: `key`" for messages about a value; "FILE: `key`" when it is absent.
  std::string where(const std::string& key) const;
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
  std::optional<int> integerIn(std::size_t row, const std::string& column, int lo, int hi,
                               std::vector<std::string>& errors) const;
  std::optional<float> numberIn(std::size_t row, const std::string& column, float lo, float hi,
                                std::vector<std::string>& errors) const;
  // Every column in `columns` is there; else one message per missing column.
  bool requireColumns(const std::vector<std::string>& columns,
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
  int headerLine_ = 1;
};

// Strict decimal parsing: the whole text must be the number (surrounding blanks allowed).
std::optional<int> parseInt(const std::string& text);
std::optional<float> parseFloat(const std::string& text);
// `value` within [lo, hi]; else false with "<where> = V is outside LO to HI" in `errors`.
bool withinBounds(double value, double lo, double hi, const std::string& where,
                  std::vector<std::string>& errors);

// No content file is this large; a bigger one is refused unread.
inline constexpr std::size_t kMaxContentBytes = 1 << 20;
// The whole file, or "" with `ok` false and `error` saying why (missing, a directory, too
// large). A leading UTF-8 byte-order mark is dropped.
std::string readWholeFile(const std::string& path, bool& ok, std::string& error);

}  // namespace wb
