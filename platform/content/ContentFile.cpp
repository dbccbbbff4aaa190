/*
 * Turns designer text into key/value maps and tables, then hands values back as text, int or float
 * with messages that say where a bad one stands. Loading runs from readWholeFile through loadFile
 * to a parse function, which takes its lines from forEachLine. Values stay text until a reader
 * asks for a number, so a malformed number is reported by integer() or number() and not by load().
 * The readers share one chain: find the text, parse it whole, then check the range if one was
 * given. Line numbers are stored beside the data so that later messages can still name them.
 */
#include "platform/content/ContentFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace wb {
namespace {

// Carriage return counts as a blank, so a file with CRLF line ends reads like one with LF: getline
// removes the `\n` and this removes the `\r`. Text of blanks alone gives "".
std::string trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// A `#` that opens the line or follows a blank starts a comment; `https://x/#part` keeps its.
std::string stripComment(const std::string& line) {
  // Only the character before the `#` decides: `a = b#c` is kept whole, while `a = b #c` becomes
  // `a = b`. There is no quoting, so a value cannot hold a `#` that follows a blank.
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
      return trim(line.substr(0, i));
  return trim(line);
}

std::vector<std::string> splitCells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream ss(line);
  std::string cell;
  while (std::getline(ss, cell, ',')) cells.push_back(trim(cell));
  // getline yields nothing after a final comma, so "a,b," would come out as two cells. The empty
  // third one is added here to keep the count equal to the header's.
  if (!line.empty() && line.back() == ',') cells.push_back("");
  return cells;
}

// Calls `take(line, number)` for every line of `text` that holds more than a comment, the line
// without its comment and blanks, numbered from 1.
template <class Take>
void forEachLine(const std::string& text, Take take) {
  std::stringstream ss(text);
  std::string line;
  int n = 0;
  while (std::getline(ss, line)) {
    // Counted before the line is stripped, so comments and blank lines still advance the number
    // and messages match what an editor shows.
    ++n;
    std::string l = stripComment(line);
    if (!l.empty()) take(l, n);
  }
}

// `text` parsed, or nothing with `<where> is not <what>: "<text>"` in `errors`.
template <typename T>
std::optional<T> parseOrReport(const std::string& text,
                               std::optional<T> (*parse)(const std::string&), const char* what,
                               const std::string& where, std::vector<std::string>& errors) {
  // The parse functions fail silently; the message is made here, where the field's place is known.
  std::optional<T> v = parse(text);
  if (!v) errors.push_back(where + " is not " + what + ": \"" + text + "\"");
  return v;
}

// A file read whole and parsed; a parse fault leaves the rest readable and names the first.
template <typename File>
std::optional<File> loadFile(const std::string& path, std::string& error) {
  bool ok = false;
  std::string text = readWholeFile(path, ok, error);
  if (!ok) return std::nullopt;
  std::vector<std::string> errors;
  File f = File::parse(text, path, errors);
  // A parse fault returns a file and a non-empty `error` together, so a caller must test both. A
  // clean load leaves `error` untouched, so pass it in empty.
  if (!errors.empty()) error = errors.front();
  return f;
}

// `v` when it was read and lies within [lo, hi]; nothing (with the message) when outside.
template <typename T>
std::optional<T> keptWithin(std::optional<T> v, double lo, double hi, const std::string& where,
                            std::vector<std::string>& errors) {
  // An absent `v` passes straight through: its reader has already reported it, and a second
  // message would be about a value that does not exist.
  if (v && !withinBounds(*v, lo, hi, where, errors)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<int> parseInt(const std::string& raw) {
  std::string t = trim(raw);
  if (t.empty()) return std::nullopt;
  int v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // from_chars stops at the first character it cannot use, so "12x" parses as 12 with `p` short of
  // the end and is refused here. A number too big for int sets `ec`. A leading `+` is refused too,
  // a leading `-` is not.
  if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return v;
}

std::optional<float> parseFloat(const std::string& raw) {
  std::string t = trim(raw);
  if (t.empty()) return std::nullopt;
  // strtof sets errno on a range error but does not clear it on success, so a value left by an
  // earlier call would make a good number look bad.
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(t.c_str(), &end);
  // The end check refuses trailing text such as "1.5x"; isfinite refuses "inf" and "nan", which
  // strtof itself accepts.
  if (errno != 0 || end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool withinBounds(double value, double lo, double hi, const std::string& where,
                  std::vector<std::string>& errors) {
  // Both ends are inclusive. NaN fails both comparisons, so it is reported as outside.
  if (value >= lo && value <= hi) return true;
  std::ostringstream message;
  message << std::setprecision(10) << where << " = " << value << " is outside " << lo << " to "
          << hi;
  errors.push_back(message.str());
  return false;
}

std::string readWholeFile(const std::string& path, bool& ok, std::string& error) {
  ok = false;
  std::error_code fault;
  // The error_code form does not throw; a missing path simply gives a status that is not a regular
  // file. The check also turns away directories, which some platforms let a stream open.
  const auto status = std::filesystem::status(path, fault);
  if (!std::filesystem::is_regular_file(status)) {
    error = "cannot read " + path +
            (std::filesystem::exists(status) ? ": not a regular file" : ": no such file");
    return "";
  }
  std::ifstream in(path, std::ios::binary);
  // One byte more than the limit: if the read fills that last byte the file is too large, and no
  // more than this is ever read from it.
  std::string text(kMaxContentBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    error = "cannot read " + path;
    return "";
  }
  // Cuts off the zero fill past the bytes that were read.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxContentBytes) {
    error = "cannot read " + path + ": larger than " + std::to_string(kMaxContentBytes) + " bytes";
    return "";
  }
  // Left in, the mark would become part of the first key or column name, and looking that name up
  // would fail.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  // Set only here, so every early return above leaves it false.
  ok = true;
  return text;
}

KeyValueFile KeyValueFile::parse(const std::string& text, const std::string& sourceName,
                                 std::vector<std::string>& errors) {
  KeyValueFile f;
  f.source_ = sourceName;
  forEachLine(text, [&](const std::string& l, int n) {
    // Splits at the first `=`, so `link = a=b` gives the value "a=b".
    std::size_t eq = l.find('=');
    if (eq == std::string::npos) {
      errors.push_back(sourceName + ":" + std::to_string(n) + ": expected `name = value`");
      return;
    }
    std::string key = trim(l.substr(0, eq));
    // A repeated key silently replaces the earlier value, and its line number with it. An empty
    // value is stored as "", so has() is true but a numeric read reports it as malformed.
    f.values_[key] = trim(l.substr(eq + 1));
    f.lines_[key] = n;
  });
  return f;
}

std::optional<KeyValueFile> KeyValueFile::load(const std::string& path, std::string& error) {
  return loadFile<KeyValueFile>(path, error);
}

std::optional<std::string> KeyValueFile::text(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

template <typename T>
std::optional<T> KeyValueFile::read(const std::string& key,
                                    std::optional<T> (*parseValue)(const std::string&),
                                    const char* what, std::vector<std::string>& errors) const {
  // Absent and malformed are told apart: only a key that was found reaches the parser, and its
  // message can then carry a line number.
  auto t = text(key);
  if (!t) {
    errors.push_back(source_ + ": missing `" + key + "`");
    return std::nullopt;
  }
  return parseOrReport(*t, parseValue, what, where(key), errors);
}

std::string KeyValueFile::where(const std::string& key) const {
  auto line = lines_.find(key);
  if (line == lines_.end()) return source_ + ": `" + key + "`";
  return source_ + ":" + std::to_string(line->second) + ": `" + key + "`";
}

std::optional<int> KeyValueFile::integerIn(const std::string& key, int lo, int hi,
                                           std::vector<std::string>& errors) const {
  return keptWithin(integer(key, errors), lo, hi, where(key), errors);
}

std::optional<float> KeyValueFile::numberIn(const std::string& key, float lo, float hi,
                                            std::vector<std::string>& errors) const {
  return keptWithin(number(key, errors), lo, hi, where(key), errors);
}

std::optional<int> KeyValueFile::integer(const std::string& key,
                                         std::vector<std::string>& errors) const {
  return read(key, parseInt, "a whole number", errors);
}

std::optional<float> KeyValueFile::number(const std::string& key,
                                          std::vector<std::string>& errors) const {
  return read(key, parseFloat, "a number", errors);
}

TableFile TableFile::parse(const std::string& text, const std::string& sourceName,
                           std::vector<std::string>& errors) {
  TableFile t;
  t.source_ = sourceName;
  forEachLine(text, [&](const std::string& l, int n) {
    std::vector<std::string> cells = splitCells(l);
    // The first line with content is the header. It always gives at least one cell, so this holds
    // just once per table.
    if (t.columns_.empty()) {
      t.columns_ = cells;
      t.headerLine_ = n;
      return;
    }
    // A row of the wrong width is reported and dropped, since its cells could belong to the wrong
    // columns. Row indexes therefore count accepted rows, not lines of the file.
    if (cells.size() != t.columns_.size()) {
      errors.push_back(sourceName + ":" + std::to_string(n) + ": expected " +
                       std::to_string(t.columns_.size()) + " cells, got " +
                       std::to_string(cells.size()));
      return;
    }
    // rows_ and rowLines_ grow together; where() relies on the same index meaning the same row in
    // both.
    t.rows_.push_back(std::move(cells));
    t.rowLines_.push_back(n);
  });
  return t;
}

std::optional<TableFile> TableFile::load(const std::string& path, std::string& error) {
  return loadFile<TableFile>(path, error);
}

bool TableFile::hasColumn(const std::string& column) const {
  for (const auto& c : columns_)
    if (c == column) return true;
  return false;
}

std::optional<std::string> TableFile::text(std::size_t row, const std::string& column) const {
  if (row >= rows_.size()) return std::nullopt;
  // Indexing the row by column position stays in range because parse keeps only rows as wide as
  // the header. If a column name is repeated, the first one is used.
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i] == column) return rows_[row][i];
  return std::nullopt;
}

std::string TableFile::where(std::size_t row, const std::string& column) const {
  std::string line = row < rowLines_.size() ? std::to_string(rowLines_[row]) : "?";
  return source_ + ":" + line + ": `" + column + "`";
}

template <typename T>
std::optional<T> TableFile::read(std::size_t row, const std::string& column,
                                 std::optional<T> (*parseValue)(const std::string&),
                                 const char* what, std::vector<std::string>& errors) const {
  auto t = text(row, column);
  // Missing means no such row or column. An empty cell is found as "" and is refused by the parser
  // instead.
  if (!t) {
    errors.push_back(where(row, column) + " is missing");
    return std::nullopt;
  }
  return parseOrReport(*t, parseValue, what, where(row, column), errors);
}

std::optional<int> TableFile::integer(std::size_t row, const std::string& column,
                                      std::vector<std::string>& errors) const {
  return read(row, column, parseInt, "a whole number", errors);
}

std::optional<float> TableFile::number(std::size_t row, const std::string& column,
                                       std::vector<std::string>& errors) const {
  return read(row, column, parseFloat, "a number", errors);
}

std::optional<int> TableFile::integerIn(std::size_t row, const std::string& column, int lo, int hi,
                                        std::vector<std::string>& errors) const {
  return keptWithin(integer(row, column, errors), lo, hi, where(row, column), errors);
}

std::optional<float> TableFile::numberIn(std::size_t row, const std::string& column, float lo,
                                         float hi, std::vector<std::string>& errors) const {
  return keptWithin(number(row, column, errors), lo, hi, where(row, column), errors);
}

bool TableFile::requireColumns(const std::vector<std::string>& columns,
                               std::vector<std::string>& errors) const {
  // The loop carries on past the first gap, so one run names every absent column.
  bool all = true;
  for (const std::string& column : columns)
    if (!hasColumn(column)) {
      errors.push_back(source_ + ":" + std::to_string(headerLine_) + ": missing column `" + column +
                       "`");
      all = false;
    }
  return all;
}

}  // namespace wb
