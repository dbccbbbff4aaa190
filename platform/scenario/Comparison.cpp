/*
 * Turns the words of a scenario into typed values and decides whether a live value satisfies a
 * comparison. The live value picks the parser: parseLike chooses among number, whole and flag by
 * the kind it holds, while holds sends ints and floats to compareNumbers and passes flags and
 * texts through parseLike to plain equality. A refused literal travels back as nullopt, and
 * parseLike and holds add the reason in `error`, which they leave untouched on success.
 */
#include "platform/scenario/Comparison.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace wb {

std::optional<CompareOp> Comparison::parseOp(const std::string& text) {
  if (text == "==") return CompareOp::Eq;
  if (text == "!=") return CompareOp::Ne;
  if (text == "<") return CompareOp::Lt;
  if (text == "<=") return CompareOp::Le;
  if (text == ">") return CompareOp::Gt;
  if (text == ">=") return CompareOp::Ge;
  return std::nullopt;
}

const char* Comparison::opText(CompareOp op) {
  switch (op) {
    case CompareOp::Eq:
      return "==";
    case CompareOp::Ne:
      return "!=";
    case CompareOp::Lt:
      return "<";
    case CompareOp::Le:
      return "<=";
    case CompareOp::Gt:
      return ">";
    case CompareOp::Ge:
      return ">=";
  }
  return "?";
}

std::optional<double> Comparison::number(const std::string& text) {
  // strtod skips leading blanks by itself, so " 5" would pass the end check below. Empty text
  // would pass it too and read as 0.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  char* end = nullptr;
  // strtod sets errno on a range error but does not reset it on success, so an ERANGE left by an
  // earlier call would refuse a good number.
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  // The whole text must be used up, which refuses "12abc"; "inf" and "nan" parse without an error
  // and are caught by isfinite.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<long long> Comparison::whole(const std::string& text) {
  auto v = number(text);
  constexpr double kLimit = 9.0e15;  // whole numbers a double still holds exactly
  // The value counts, not the spelling: "2.0" and "1e3" pass as 2 and 1000, "2.5" does not. The
  // limit also keeps the cast below in range.
  if (!v || *v != std::floor(*v) || std::fabs(*v) > kLimit) return std::nullopt;
  return static_cast<long long>(*v);
}

std::optional<bool> Comparison::flag(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<FieldValue> Comparison::parseLike(const FieldValue& like, const std::string& literal,
                                                std::string& error) {
  if (std::holds_alternative<bool>(like)) {
    if (auto b = flag(literal)) return FieldValue{*b};
    error = "wants true or false, got \"" + literal + "\"";
  } else if (std::holds_alternative<std::int64_t>(like)) {
    if (auto i = whole(literal)) return FieldValue{static_cast<std::int64_t>(*i)};
    error = "wants a whole number, got \"" + literal + "\"";
  } else if (std::holds_alternative<double>(like)) {
    if (auto d = number(literal)) return FieldValue{*d};
    error = "wants a number, got \"" + literal + "\"";
  } else {
    return FieldValue{literal};
  }
  return std::nullopt;
}

bool Comparison::compareNumbers(double a, CompareOp op, double b, bool exact) {
  // The order operators follow this equality too: inexact 1.00005 against 1 satisfies ==, <= and
  // >= but not >.
  const bool equal = exact ? a == b : std::fabs(a - b) <= kTolerance;
  switch (op) {
    case CompareOp::Eq:
      return equal;
    case CompareOp::Ne:
      return !equal;
    case CompareOp::Lt:
      return a < b && !equal;
    case CompareOp::Le:
      return a < b || equal;
    case CompareOp::Gt:
      return a > b && !equal;
    case CompareOp::Ge:
      return a > b || equal;
  }
  return false;
}

std::optional<bool> Comparison::holds(const FieldValue& actual, CompareOp op,
                                      const std::string& literal, std::string& error) {
  const bool isInt = std::holds_alternative<std::int64_t>(actual);
  if (isInt || std::holds_alternative<double>(actual)) {
    auto expected = number(literal);
    if (!expected) {
      error = "wants a number, got \"" + literal + "\"";
      return std::nullopt;
    }
    double a =
        isInt ? static_cast<double>(std::get<std::int64_t>(actual)) : std::get<double>(actual);
    // Exact only for an int against a whole literal. An int 3 against "3.00005" still gets the
    // tolerance, so == holds.
    bool exact = isInt && whole(literal).has_value();
    return compareNumbers(a, op, *expected, exact);
  }
  if (op != CompareOp::Eq && op != CompareOp::Ne) {
    error = std::string("only == and != compare ") +
            (std::holds_alternative<bool>(actual) ? "flags" : "texts");
    return std::nullopt;
  }
  auto expected = parseLike(actual, literal, error);
  if (!expected) return std::nullopt;
  // parseLike gave both sides the same kind, so this compares contents. The outer == flips the
  // answer for !=: true against "false" is unequal, and != holds.
  return (*expected == actual) == (op == CompareOp::Eq);
}

}  // namespace wb
