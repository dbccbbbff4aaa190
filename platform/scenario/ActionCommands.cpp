/*
 * Supplies the scenario commands that act on the running game: seeding, stored values, scene
 * loads, running frames, input, operations and fields of behaviours, and clearing recorded output.
 * Each handler checks its argument count, then converts and range-checks the texts, and only then
 * touches the engine, loop or pointer. It answers with an empty string on success and a message
 * otherwise, so a refused argument leaves the game as it was. addActionCommands() ties the
 * handlers to their names.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "platform/headless/HeadlessLoop.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/scenario/Comparison.h"
#include "platform/scenario/CoreCommands.h"
#include "platform/scenario/FieldPath.h"
#include "platform/scenario/ScenarioDriver.h"

namespace wb {
namespace {

using Args = ScenarioDriver::Args;

// A whole number within [lo, hi], or the message naming what was wanted.
std::optional<long long> wholeIn(const std::string& text, long long lo, long long hi,
                                 const char* what, std::string& error) {
  // `error` is written on failure only. For seed, 4294967295 passes, while 4294967296 gives: seed
  // wants a whole number from 0 to 4294967295, got "4294967296". Callers rely on the range when
  // they narrow the result.
  auto v = Comparison::whole(text);
  if (v && *v >= lo && *v <= hi) return v;
  error = std::string(what) + " wants a whole number from " + std::to_string(lo) + " to " +
          std::to_string(hi) + ", got \"" + text + "\"";
  return std::nullopt;
}

// A number within [0, max], or the message naming what was wanted.
std::optional<double> numberUpTo(const std::string& text, double max, const char* what,
                                 std::string& error) {
  auto v = Comparison::number(text);
  // Both comparisons are false for NaN, so it is refused along with negative and too large values.
  if (v && *v >= 0 && *v <= max) return v;
  // A stream prints the limit in short form, 100 rather than the 100.000000 of std::to_string.
  std::ostringstream wanted;
  wanted << what << " wants a number from 0 to " << max << ", got \"" << text << "\"";
  error = wanted.str();
  return std::nullopt;
}

std::string seed(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "seed N"); !e.empty()) return e;
  std::string error;
  auto n = wholeIn(a[0], 0, std::numeric_limits<std::uint32_t>::max(), "seed", error);
  if (!n) return error;
  // The range above is exactly that of 32 unsigned bits, so the cast loses nothing.
  ctx.engine().random().seed(static_cast<std::uint32_t>(*n));
  return "";
}

std::string storeInt(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 2, 2, "store int KEY VALUE"); !e.empty()) return e;
  std::string error;
  // Limits the value to 32 signed bits before the cast; 2147483648 is refused rather than wrapped
  // to a negative number.
  auto v = wholeIn(a[1], std::numeric_limits<std::int32_t>::min(),
                   std::numeric_limits<std::int32_t>::max(), "store int", error);
  if (!v) return error;
  ctx.engine().store().setInt(a[0], static_cast<std::int32_t>(*v));
  return "";
}

std::string storeString(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 2, 2, "store str KEY \"VALUE\""); !e.empty()) return e;
  ctx.engine().store().setString(a[0], a[1]);
  return "";
}

// Replaces the scene right away, between frames, as a frame-end load would: its behaviours
// wake now and Start in the next frame.
std::string load(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "load \"SCENE\""); !e.empty()) return e;
  // Looked up before starting, so a misspelt name gives a message and the current scene stays.
  if (!ctx.engine().scenes().find(a[0])) return "no scene named \"" + a[0] + "\"";
  ctx.engine().startScene(a[0]);
  return "";
}

std::string frames(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "frames N"); !e.empty()) return e;
  std::string error;
  // Zero is accepted. The upper limit keeps a mistyped count from holding up the run for too long.
  auto n = wholeIn(a[0], 0, kMaxScenarioFrames, "frames", error);
  if (!n) return error;
  ctx.loop().runFrames(*n);
  return "";
}

std::string seconds(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "seconds S"); !e.empty()) return e;
  std::string error;
  // Takes fractions such as 0.5, where frames wants a whole number.
  auto s = numberUpTo(a[0], kMaxScenarioSeconds, "seconds", error);
  if (!s) return error;
  ctx.loop().runSeconds(*s);
  return "";
}

// Zero is allowed and freezes game time. A frame already timed keeps its scale; the new one counts
// from the next.
std::string timescale(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "timescale X"); !e.empty()) return e;
  std::string error;
  auto s = numberUpTo(a[0], kMaxTimeScale, "timescale", error);
  if (!s) return error;
  ctx.engine().setTimeScale(static_cast<float>(*s));
  return "";
}

// The name is checked before the direction, so with both wrong the message is about the name.
// Nothing here pairs a down with an up: a script that wants the key released has to say so.
std::string key(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 2, 2, "key NAME down|up"); !e.empty()) return e;
  Key k = keyFromName(a[0]);
  if (k == Key::Unknown) return "no key named \"" + a[0] + "\"";
  if (a[1] == "down")
    ctx.engine().input().keyDown(k);
  else if (a[1] == "up")
    ctx.engine().input().keyUp(k);
  else
    return "key wants down or up, got \"" + a[1] + "\"";
  return "";
}

std::string click(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "click \"PATH\""); !e.empty()) return e;
  // findPath() also finds inactive objects and gives nullptr when the path leads nowhere. Neither
  // case is sorted out here: tap() gets the result with the path text, and a non-empty answer from
  // it is the reason for refusal.
  std::string why = ctx.pointer().tap(ctx.engine().scene().findPath(a[0]), a[0]);
  return why.empty() ? "" : "cannot click: " + why;
}

// Negative values are allowed, as drag uses this for offsets too: "-40" and "12.5" give (-40,
// 12.5). The bound is exclusive, so 1000000 is refused; below it a float still resolves steps of
// 1/16 pixel or finer. NaN fails the comparison and is refused as well.
std::optional<Vec2> pointArgs(const std::string& x, const std::string& y, const char* what,
                              std::string& error) {
  auto vx = Comparison::number(x), vy = Comparison::number(y);
  if (vx && vy && std::fabs(*vx) < 1e6 && std::fabs(*vy) < 1e6)
    return Vec2{static_cast<float>(*vx), static_cast<float>(*vy)};
  error =
      std::string(what) + " wants two numbers of screen pixels, got \"" + x + "\" \"" + y + "\"";
  return std::nullopt;
}

std::string tapAt(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 2, 2, "tap X Y"); !e.empty()) return e;
  std::string error;
  auto at = pointArgs(a[0], a[1], "tap", error);
  if (!at) return error;
  std::string why = ctx.pointer().tapAt(*at);
  // Quotes the coordinates as they were typed, not as converted to float.
  return why.empty() ? "" : "cannot tap at " + a[0] + " " + a[1] + ": " + why;
}

// The offset is converted before the object is looked up, so a bad number is reported even when
// the path is wrong too.
std::string drag(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 3, 3, "drag \"PATH\" DX DY"); !e.empty()) return e;
  std::string error;
  auto by = pointArgs(a[1], a[2], "drag", error);
  if (!by) return error;
  std::string why = ctx.pointer().drag(ctx.engine().scene().findPath(a[0]), a[0], *by);
  return why.empty() ? "" : "cannot drag: " + why;
}

// Finds the behaviour by class, has it describe itself into a fresh Reflection and looks up the
// operation by name there. The argument count can be checked only loosely at first, because
// whether a text is needed depends on the operation found.
std::string callOperation(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 2, 3, "call CLASS OPERATION [\"TEXT\"]"); !e.empty())
    return e;
  std::string error;
  Behaviour* b = ctx.behaviour(a[0], error);
  if (!b) return error;
  Reflection r;
  b->reflect(r);
  const OperationEntry* op = r.findOp(a[1]);
  if (!op) return "no operation \"" + a[1] + "\" on " + a[0];
  // The kind of operation settles the exact count: one taking text needs three arguments, any
  // other needs two. A text given to an operation without a parameter is an error instead of being
  // dropped silently.
  if (op->callWithText) {
    if (a.size() != 3) return a[0] + "." + a[1] + " wants a text argument";
    op->callWithText(a[2]);
  } else {
    if (a.size() != 2) return a[0] + "." + a[1] + " takes no argument";
    op->call();
  }
  return "";
}

std::string setField(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 3, 3, "set field CLASS FIELD VALUE"); !e.empty())
    return e;
  std::string error;
  Behaviour* b = ctx.behaviour(a[0], error);
  if (!b) return error;
  // The result of write() is passed on as the command's own answer, so it has to follow the same
  // rule: empty means done.
  return FieldPath::write(*b, a[1], a[2]);
}

// This and the two clear commands below empty what has been recorded so far, so that later checks
// in a scenario see only what came after.
std::string clearLog(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 0, 0, "log clear"); !e.empty()) return e;
  ctx.engine().log().clear();
  return "";
}

std::string clearSounds(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 0, 0, "sounds clear"); !e.empty()) return e;
  ctx.engine().audio().clearCounts();
  return "";
}

std::string clearRumbles(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 0, 0, "rumble clear"); !e.empty()) return e;
  ctx.engine().app().clearRumbles();
  return "";
}

}  // namespace

// The usage texts inside the handlers repeat these names, so renaming a command means changing
// both places. Two-word names such as "store int" and "store str" are registered whole, and their
// handlers receive only the arguments after the name.
void addActionCommands(ScenarioDriver& d) {
  d.addCommand("seed", seed);
  d.addCommand("store int", storeInt);
  d.addCommand("store str", storeString);
  d.addCommand("load", load);
  d.addCommand("frames", frames);
  d.addCommand("seconds", seconds);
  d.addCommand("timescale", timescale);
  d.addCommand("key", key);
  d.addCommand("click", click);
  d.addCommand("tap", tapAt);
  d.addCommand("drag", drag);
  d.addCommand("call", callOperation);
  d.addCommand("set field", setField);
  d.addCommand("log clear", clearLog);
  d.addCommand("sounds clear", clearSounds);
  d.addCommand("rumble clear", clearRumbles);
}

}  // namespace wb
