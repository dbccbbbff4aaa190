/*
 * Plays a game controller from scenario lines and checks where the menu focus is shown. The pad
 * handlers verify the word count, then the name and the value, and only then pass the change to
 * the engine, so a refused line leaves the input as it was. The focus handlers ask the engine's
 * menu focus for the object it shows and compare that with what the line names. All of them return
 * "" on success and the reason otherwise.
 */
#include <cmath>
#include <string>

#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/scenario/Comparison.h"
#include "platform/scenario/CoreCommands.h"
#include "platform/scenario/ScenarioDriver.h"

namespace wb {
namespace {

using Args = ScenarioDriver::Args;

// Climbs from the object to its root and puts each name in front: "Tap", "Panel/Tap",
// "Canvas/Panel/Tap". Null gives an empty path.
std::string pathOf(const SceneObject* o) {
  std::string path;
  for (; o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
  return path;
}

std::string padButton(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 2, 2, "pad button NAME down|up"); !e.empty()) return e;
  PadButton b = padButtonFromName(a[0]);
  // Count stands for "no such name" here and must not reach the input as a button.
  if (b == PadButton::Count) return "no pad button named \"" + a[0] + "\"";
  // Without this check any other word, even "Down", would count as a release, since the call below
  // only tests for "down".
  if (a[1] != "down" && a[1] != "up") return "pad button wants down or up, got \"" + a[1] + "\"";
  ctx.engine().input().padButton(b, a[1] == "down");
  return "";
}

std::string padAxis(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 2, 2, "pad axis NAME VALUE"); !e.empty()) return e;
  PadAxis axis = padAxisFromName(a[0]);
  if (axis == PadAxis::Count) return "no pad axis named \"" + a[0] + "\"";
  auto v = Comparison::number(a[1]);
  // Both ends are allowed: -1 and 1 pass, 1.01 is refused.
  if (!v || !std::isfinite(*v) || *v < -1 || *v > 1)
    return "pad axis wants a number from -1 to 1, got \"" + a[1] + "\"";
  ctx.engine().input().padAxis(axis, static_cast<float>(*v));
  return "";
}

std::string padConnect(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 0, 0, "pad connect"); !e.empty()) return e;
  ctx.engine().input().setPadConnected(true);
  return "";
}

std::string padDisconnect(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 0, 0, "pad disconnect"); !e.empty()) return e;
  // Connecting goes straight to the input, but a loss is told to the engine, because it also
  // pauses play.
  ctx.engine().notifyPadRemoved();
  return "";
}

std::string expectFocus(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "expect focus \"PATH\""); !e.empty()) return e;
  Engine& engine = ctx.engine();
  const SceneObject* shown = engine.menuFocus().shown(engine);
  const SceneObject* wanted = engine.scene().findPath(a[0]);
  // Must come before the comparison: with no focus shown and a path that finds nothing, both
  // pointers are null and would count as a match.
  if (!wanted) return "no object at \"" + a[0] + "\"";
  // Compares the objects themselves, so another widget with the same name does not pass.
  if (shown == wanted) return "";
  return "expected the focus on \"" + a[0] + "\", got " +
         (shown ? "\"" + pathOf(shown) + "\"" : std::string("no focus shown"));
}

std::string expectNoFocus(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 0, 0, "expect no focus"); !e.empty()) return e;
  Engine& engine = ctx.engine();
  const SceneObject* shown = engine.menuFocus().shown(engine);
  return shown ? "expected no focus shown, got \"" + pathOf(shown) + "\"" : "";
}

}  // namespace

void addPadCommands(ScenarioDriver& d) {
  d.addCommand("pad button", padButton);
  d.addCommand("pad axis", padAxis);
  d.addCommand("pad connect", padConnect);
  d.addCommand("pad disconnect", padDisconnect);
  d.addExpectation("expect focus", expectFocus);
  d.addExpectation("expect no focus", expectNoFocus);
}

}  // namespace wb
