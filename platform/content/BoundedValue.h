#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/content/ContentFile.h"

namespace wb {

// Range-checked reading of designer tuning: a value outside its bound, or one that does not
// parse, gets a message naming the file (and row) and the key, and the default stands.

inline std::string shownNumber(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// A key and the range its value must lie in.
struct Bound {
  const char* key;
  float lo, hi;
};

// Takes `read` when it lies in the bound, else says why and keeps `value`.
template <class T>
void acceptInBound(std::optional<T> read, const Bound& b, T& value, const std::string& where,
                   std::vector<std::string>& errors) {
  if (!read) return;
  const float asRead = static_cast<float>(*read);
  if (asRead < b.lo || asRead > b.hi) {
    errors.push_back(where + ": `" + b.key + "` = " + shownNumber(asRead) + " is outside " +
                     shownNumber(b.lo) + " to " + shownNumber(b.hi) + "; keeping " +
                     shownNumber(static_cast<float>(value)));
    return;
  }
  value = *read;
}

template <class T>
void boundedField(const KeyValueFile& f, const std::string& source, const Bound& b, T& value,
                  std::vector<std::string>& errors) {
  if (!f.has(b.key)) return;  // absent: the default stands
  if constexpr (std::is_same_v<T, int>)
    acceptInBound(f.integer(b.key, errors), b, value, source, errors);
  else
    acceptInBound(f.number(b.key, errors), b, value, source, errors);
}

template <class T>
void boundedCell(const TableFile& t, std::size_t row, const std::string& source, const Bound& b,
                 T& value, std::vector<std::string>& errors) {
  if (!t.hasColumn(b.key)) return;
  std::string where = source + " row " + std::to_string(row + 1);
  if constexpr (std::is_same_v<T, int>)
    acceptInBound(t.integer(row, b.key, errors), b, value, where, errors);
  else
    acceptInBound(t.number(row, b.key, errors), b, value, where, errors);
}

}  // namespace wb
