/*
 * Writes plain listings of the running game to the scenario's output. Each handler checks its
 * words and finds what it needs before the first write, so a line that fails prints nothing and
 * returns its reason, while "" means the listing was written. The tree is built by recursion over
 * the scene's roots, and the field listing reads through FieldPath, so it shows the same values
 * that `expect field` compares.
 */
#include <ostream>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/scenario/CoreCommands.h"
#include "platform/scenario/FieldPath.h"
#include "platform/scenario/ScenarioDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiLayout.h"

namespace wb {
namespace {

using Args = ScenarioDriver::Args;

// What an object carries, in a word or two per component: behaviours by class, widgets with
// the state a scenario checks.
std::string describe(const SceneObject& o) {
  std::string out;
  // Each entry brings its own two leading spaces, so the object's name needs no separator after
  // it: `Tap  (inactive)  button`.
  auto add = [&out](const std::string& s) { out += "  " + s; };
  // Looks at the object's own flag only; a child that is hidden just because of its parent carries
  // no mark.
  if (!o.activeSelf()) add("(inactive)");
  for (const auto& c : o.components()) {
    // The first matching type wins, so a component gives at most one entry, and one of no listed
    // type gives none.
    if (auto* b = dynamic_cast<const Behaviour*>(c.get()))
      add(b->className());
    else if (auto* t = dynamic_cast<const TextLabel*>(c.get()))
      add("text \"" + t->text + "\"");
    else if (auto* btn = dynamic_cast<const Button*>(c.get()))
      add(btn->interactable ? "button" : "button (not interactable)");
    else if (auto* s = dynamic_cast<const Slider*>(c.get()))
      add("slider " + formatFieldValue(static_cast<double>(s->value())) + "/" +
          formatFieldValue(static_cast<double>(s->maxValue)));
    else if (dynamic_cast<const Canvas*>(c.get()))
      add("canvas");
  }
  return out;
}

// Two spaces for each level. Roots start at depth 1 to sit under the scene's title line, so their
// children are indented by four. Inactive objects are walked too.
void printTree(std::ostream& out, const SceneObject& o, int depth) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name() << describe(o) << "\n";
  for (const auto& ch : o.children()) printTree(out, *ch, depth + 1);
}

std::string tree(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 0, 0, "print tree"); !e.empty()) return e;
  Scene& scene = ctx.engine().scene();
  ctx.out() << "scene \"" << scene.name() << "\"\n";
  for (const auto& r : scene.roots()) printTree(ctx.out(), *r, 1);
  return "";
}

std::string store(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 0, 0, "print store"); !e.empty()) return e;
  auto entries = ctx.engine().store().entries();
  ctx.out() << "store: " << entries.size() << " values\n";
  for (const StoreEntry& e : entries) {
    // Any kind other than Int is printed as a quoted text.
    if (e.kind == StoreEntry::Kind::Int)
      ctx.out() << "  int " << e.key << " " << e.intValue << "\n";
    else
      ctx.out() << "  str " << e.key << " \"" << e.stringValue << "\"\n";
  }
  return "";
}

std::string fields(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "print fields CLASS"); !e.empty()) return e;
  std::string error;
  Behaviour* b = ctx.behaviour(a[0], error);
  if (!b) return error;
  Reflection r;
  b->reflect(r);
  // Printed only after the behaviour was found, so an unknown class leaves no half-written
  // listing.
  ctx.out() << a[0] << " on \"" << b->object().path() << "\""
            << (b->inInstanceSlot() ? " (instance)" : "") << "\n";
  for (const FieldEntry& f : r.fields()) {
    // Read by name through FieldPath and not by calling the entry's getter, so a reference prints
    // as the path of its object or "null". A field that cannot be read prints its reason in place
    // of the value, and the listing goes on.
    auto value = FieldPath::read(*b, f.name, error);
    ctx.out() << "  " << f.name << " = " << (value ? formatFieldValue(*value) : error);
    // Only a reference that is set gets this mark, and it is the object's own flag, not its state
    // in the hierarchy.
    if (SceneObject* o = f.isReference() ? f.object() : nullptr)
      ctx.out() << (o->activeSelf() ? " (active)" : " (inactive)");
    ctx.out() << "\n";
  }
  // "(text)" marks the operations that take the optional text of `call CLASS OP "TEXT"`.
  for (const OperationEntry& op : r.ops())
    ctx.out() << "  " << op.name << (op.callWithText ? "(text)" : "()") << "\n";
  return "";
}

std::string log(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 0, 0, "print log"); !e.empty()) return e;
  // The same stretch of the log that `expect log` searches, so a failed expectation can be looked
  // into with this listing.
  auto lines = ctx.engine().log().sinceMark();
  ctx.out() << "log: " << lines.size() << " lines\n";
  for (const auto& l : lines) ctx.out() << "  " << l << "\n";
  return "";
}

std::string sounds(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 0, 0, "print sounds"); !e.empty()) return e;
  const auto& counts = ctx.engine().audio().playCounts();
  // The total counts clips, not plays: two clips played three times and once read as 2 here, with
  // 3 and 1 on their own lines.
  ctx.out() << "sounds: " << counts.size() << " clips\n";
  for (const auto& [name, n] : counts) ctx.out() << "  " << name << " " << n << "\n";
  return "";
}

// Where a widget sits on the screen, in the screen's pixels from the top left: what a test that
// taps a real screen (a browser page, a device) needs to find a button.
std::string rect(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "print rect PATH"); !e.empty()) return e;
  std::string error;
  SceneObject* o = ctx.object(a[0], error);
  if (!o) return error;
  // The same size feeds the layout and ends the printed line, so a test whose real screen has
  // another size can scale the rectangle by it.
  const Vec2 screen = ctx.engine().screenSize();
  auto r = UiLayout::rectOf(*o, screen);
  // No rectangle is an error and not an empty listing, so a scenario that needs the position stops
  // being told nothing.
  if (!r) return "\"" + a[0] + "\" is not on a shown canvas";
  auto n = [](float v) { return formatFieldValue(static_cast<double>(v)); };
  // Position first, then width and height, then the screen as width x height.
  ctx.out() << "rect \"" << a[0] << "\" " << n(r->x) << " " << n(r->y) << " " << n(r->w) << " "
            << n(r->h) << " of " << n(screen.x) << " x " << n(screen.y) << "\n";
  return "";
}

}  // namespace

// Registered as commands and not as expectations: a listing shows state and judges none of it.
void addPrintCommands(ScenarioDriver& d) {
  d.addCommand("print tree", tree);
  d.addCommand("print store", store);
  d.addCommand("print fields", fields);
  d.addCommand("print log", log);
  d.addCommand("print sounds", sounds);
  d.addCommand("print rect", rect);
}

}  // namespace wb
