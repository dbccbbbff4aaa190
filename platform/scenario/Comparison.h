#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Reflection.h"

namespace wb {

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

// How scenario literals are read and compared with live values. A literal takes the kind of
// the value it meets: numbers (ints and floats compare numerically, with a tolerance of 1e-4
// unless both sides are whole), flags (true/false) and texts; flags and texts only know ==
// and !=.
class Comparison {
 public:
  static constexpr double kTolerance = 1e-4;

  static std::optional<CompareOp> parseOp(const std::string& text);
  static const char* opText(CompareOp op);

  static std::optional<double> number(const std::string& text);
  static std::optional<long long> whole(const std::string& text);
  static std::optional<bool> flag(const std::string& text);

  // `literal` as a value of the kind of `like`; nullopt (and why) when it is not one.
  static std::optional<FieldValue> parseLike(const FieldValue& like, const std::string& literal,
                                             std::string& error);
  // Whether `actual OP literal` holds; nullopt (and why) for a literal of the wrong kind or an
  // order comparison on a flag or a text.
  static std::optional<bool> holds(const FieldValue& actual, CompareOp op,
                                   const std::string& literal, std::string& error);
  // Numbers with the float tolerance.
  static bool compareNumbers(double a, CompareOp op, double b, bool exact);
};

}  // namespace wb
