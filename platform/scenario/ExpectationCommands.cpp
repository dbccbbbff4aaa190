/*
 * Checks the state of the running game against what a scenario line asks for. Each handler has
 * checkArgs verify the number of words, reads the live value through the context, and returns ""
 * when the expectation holds or a message naming what was wanted and what was found. A malformed
 * line comes back as the same kind of string as an unmet expectation. The handlers keep nothing
 * between calls, so the same line can be asked again after a later frame.
 */
#include <sstream>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/scenario/Comparison.h"
#include "platform/scenario/CoreCommands.h"
#include "platform/scenario/FieldPath.h"
#include "platform/scenario/ScenarioDriver.h"

namespace wb {
namespace {

using Args = ScenarioDriver::Args;

// For messages only: quotes inside the text are not escaped.
std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// A stream drops trailing zeros and keeps six significant digits, so 0.5 shows as 0.5, where
// std::to_string would give 0.500000.
std::string number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string expectScene(ScenarioContext& ctx, const Args& a) {
  // The count check has to come first in each handler, because the words are then indexed without
  // a bounds check.
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "expect scene \"NAME\""); !e.empty()) return e;
  const std::string& now = ctx.engine().scene().name();
  return now == a[0] ? "" : "expected scene " + quoted(a[0]) + ", got " + quoted(now);
}

// Active means active in hierarchy: its own flag and every ancestor's.
std::string expectActivity(ScenarioContext& ctx, const Args& a, bool wanted) {
  const char* verb = wanted ? "expect active \"PATH\"" : "expect inactive \"PATH\"";
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, verb); !e.empty()) return e;
  std::string error;
  SceneObject* o = ctx.object(a[0], error);
  if (!o) return error;
  if (o->activeInHierarchy() == wanted) return "";
  std::string got = wanted ? "inactive" : "active";
  // The object is inactive in the hierarchy here, so if its own flag is on the cause must lie
  // further up; saying so saves a search on the wrong object.
  if (wanted && o->activeSelf()) got += " (its own flag is on, an ancestor's is off)";
  return "expected " + quoted(a[0]) + (wanted ? " active" : " inactive") + ", got " + got;
}

std::string expectText(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 2, 2, "expect text \"PATH\" \"TEXT\""); !e.empty())
    return e;
  std::string error;
  SceneObject* o = ctx.object(a[0], error);
  if (!o) return error;
  // With no preferred component, the object's own components are asked first and then its
  // descendants, so the path of a button can answer with the caption of its label.
  auto text = FieldPath::readProperty(*o, nullptr, "text", error);
  if (!text) return error;
  // Relies on "text" being answered with a string; std::get throws for a value of another kind.
  const std::string& got = std::get<std::string>(*text);
  return got == a[1]
             ? ""
             : "expected text " + quoted(a[1]) + " at " + quoted(a[0]) + ", got " + quoted(got);
}

std::string expectStoreInt(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 2, 2, "expect store int KEY VALUE"); !e.empty())
    return e;
  auto want = Comparison::whole(a[1]);
  if (!want) return "expect store int wants a whole number, got " + quoted(a[1]);
  std::int32_t got = ctx.engine().store().getInt(a[0]);
  // The comparison is made in long long, so a wanted value beyond 32 bits simply does not match:
  // 4294967297 is not taken for 1.
  return got == *want ? ""
                      : "expected store int " + a[0] + " " + a[1] + ", got " + std::to_string(got);
}

std::string expectStoreString(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 2, 2, "expect store str KEY \"VALUE\""); !e.empty())
    return e;
  std::string got = ctx.engine().store().getString(a[0]);
  return got == a[1] ? ""
                     : "expected store str " + a[0] + " " + quoted(a[1]) + ", got " + quoted(got);
}

std::string expectField(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 4, 4, "expect field CLASS FIELD OP VALUE"); !e.empty())
    return e;
  // Parsed before the behaviour is looked up, so a mistyped operator is reported even when the
  // class is not in the scene.
  auto op = Comparison::parseOp(a[2]);
  if (!op) return "no comparison " + quoted(a[2]) + " (use == != < <= > >=)";
  std::string error;
  Behaviour* b = ctx.behaviour(a[0], error);
  if (!b) return error;
  // The live value is read before the literal is looked at, because its kind decides how a[3] is
  // parsed: "1" is a number against an int field but plain text against a string field.
  auto value = FieldPath::read(*b, a[1], error);
  if (!value) return error;
  auto holds = Comparison::holds(*value, *op, a[3], error);
  // The reason from holds starts in mid-sentence ("wants a number, got ..."), so the field's name
  // goes in front of it.
  if (!holds) return a[0] + "." + a[1] + " " + error;
  if (*holds) return "";
  // Quotes only around texts, so the message tells the text "5" from the number 5.
  std::string shown = std::holds_alternative<std::string>(*value) ? quoted(a[3]) : a[3];
  return "expected " + a[0] + "." + a[1] + " " + a[2] + " " + shown + ", got " +
         formatFieldValue(*value);
}

std::string expectTimescale(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "expect timescale X"); !e.empty()) return e;
  auto want = Comparison::number(a[0]);
  if (!want) return "expect timescale wants a number, got " + quoted(a[0]);
  double got = ctx.engine().timeScale();
  // Never exact, even for a whole literal, since the scale is a float quantity: 0.50005 passes for
  // 0.5.
  return Comparison::compareNumbers(got, CompareOp::Eq, *want, false)
             ? ""
             : "expected timescale " + a[0] + ", got " + number(got);
}

std::string expectLog(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "expect log \"FRAGMENT\""); !e.empty()) return e;
  // Lines written before the log's mark do not count. The failure message describes the same
  // stretch of the log, with its length and last line.
  if (ctx.engine().log().containsSinceMark(a[0])) return "";
  std::vector<std::string> lines = ctx.engine().log().sinceMark();
  std::string got = lines.empty()
                        ? "no log lines"
                        : std::to_string(lines.size()) + " lines, the last " + quoted(lines.back());
  return "expected a log line containing " + quoted(a[0]) + ", got " + got;
}

std::string expectNoLog(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "expect no log \"FRAGMENT\""); !e.empty())
    return e;
  // Plain substring search that stops at the first offending line and shows it. An empty fragment
  // is found in any line, so it holds only while there are no lines since the mark.
  for (const std::string& line : ctx.engine().log().sinceMark())
    if (line.find(a[0]) != std::string::npos)
      return "expected no log line containing " + quoted(a[0]) + ", got " + quoted(line);
  return "";
}

// `[OP] N` at the end of `a` against a count: "" when it holds, else what was wanted.
std::string compareCount(const Args& a, std::size_t at, int got, const std::string& what) {
  // `at` is where the operator would stand. With at = 1, the words {tap, 3} have size 2 and mean
  // ==, while {tap, >=, 3} have size 3 = at + 2 and take the operator from a[1]. The caller must
  // already have limited the size to at + 1 or at + 2, or a word in between would be ignored.
  auto op = a.size() == at + 2 ? Comparison::parseOp(a[at]) : CompareOp::Eq;
  if (!op) return "no comparison " + quoted(a[at]) + " (use == != < <= > >=)";
  // The count is the last word in both forms.
  auto want = Comparison::whole(a.back());
  if (!want) return "expect " + what + " wants a whole count, got " + quoted(a.back());
  if (Comparison::compareNumbers(got, *op, static_cast<double>(*want), true)) return "";
  // The operator is shown only if the line had one, as in "expected sound tap played >= 3 times,
  // got 1".
  std::string how = a.size() == at + 2 ? std::string(Comparison::opText(*op)) + " " : "";
  return "expected " + what + " " + how + a.back() + " times, got " + std::to_string(got);
}

// `expect sound NAME N` or `expect sound NAME OP N`: one-shot plays since the last clear.
std::string expectSound(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 2, 3, "expect sound NAME [OP] COUNT"); !e.empty())
    return e;
  // a[0] is the clip, so the optional operator can only stand at index 1; rumble has no name
  // before it and starts at 0.
  return compareCount(a, 1, ctx.engine().audio().playCount(a[0]), "sound " + a[0] + " played");
}

// `expect app rumble [OP] N`: vibration pulses since the start or the last `rumble clear`.
std::string expectRumble(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 2, "expect app rumble [OP] COUNT"); !e.empty())
    return e;
  return compareCount(a, 0, ctx.engine().app().rumbleCount(), "app rumble");
}

std::string expectQuit(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 0, 0, "expect app quit"); !e.empty()) return e;
  return ctx.engine().app().quitRequested() ? "" : "expected the app to quit, got no quit request";
}

std::string expectUrl(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "expect app url \"URL\""); !e.empty()) return e;
  const auto& urls = ctx.engine().app().openedUrls();
  std::string got;
  // A match anywhere in the list is enough, whatever was opened before or after it. `got` collects
  // the others only for the failure message.
  for (const auto& u : urls) {
    if (u == a[0]) return "";
    got += (got.empty() ? "" : ", ") + quoted(u);
  }
  return "expected url " + quoted(a[0]) + " opened, got " +
         (got.empty() ? std::string("no url opened") : got);
}

std::string expectSleep(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "expect app sleep never|system"); !e.empty())
    return e;
  // Checked apart from the comparison, so a typo is reported as a wrong word and not as a wrong
  // sleep setting.
  if (a[0] != "never" && a[0] != "system")
    return "expect app sleep wants never or system, got " + quoted(a[0]);
  // Any setting other than Never reads as "system".
  bool never = ctx.engine().app().screenSleep() == AppServices::ScreenSleep::Never;
  std::string got = never ? "never" : "system";
  return got == a[0] ? "" : "expected screen sleep " + a[0] + ", got " + got;
}

}  // namespace

// The words of the phrase are not among the args a handler sees: in `expect store int KEY 5`, a[0]
// is KEY and a[1] is 5. A phrase and the usage text in its handler's checkArgs call should change
// together.
void addExpectationCommands(ScenarioDriver& d) {
  d.addExpectation("expect scene", expectScene);
  // One function serves both phrases; the lambdas fix `wanted`, as a handler takes only the
  // context and the words.
  d.addExpectation("expect active",
                   [](ScenarioContext& c, const Args& a) { return expectActivity(c, a, true); });
  d.addExpectation("expect inactive",
                   [](ScenarioContext& c, const Args& a) { return expectActivity(c, a, false); });
  d.addExpectation("expect text", expectText);
  d.addExpectation("expect store int", expectStoreInt);
  d.addExpectation("expect store str", expectStoreString);
  d.addExpectation("expect field", expectField);
  d.addExpectation("expect timescale", expectTimescale);
  d.addExpectation("expect log", expectLog);
  d.addExpectation("expect no log", expectNoLog);
  d.addExpectation("expect sound", expectSound);
  d.addExpectation("expect app quit", expectQuit);
  d.addExpectation("expect app url", expectUrl);
  d.addExpectation("expect app sleep", expectSleep);
  d.addExpectation("expect app rumble", expectRumble);
}

}  // namespace wb
