/*
 * A press is hit-tested on the way down and the control found is remembered under its pointer id,
 * so later moves and the release go to that control even after the finger has slid off it. Buttons
 * and sliders are changed here directly, while a relay gets callbacks. The scripted taps and drags
 * first check that their target can be reached, then go through the same down, move and up as a
 * finger.
 */
#include "platform/ui/UiPointer.h"

#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace wb {
namespace {

// Places the point along the slider's width: with x 100, w 200 and a point at 150, t is 0.25, so a
// 0 to 10 slider goes to 2.5. Points beyond either end give that end's value.
void dragSlider(Slider& s, Engine& engine, Vec2 point) {
  auto rect = UiLayout::rectOf(s.object(), engine.screenSize());
  if (!rect || rect->w <= 0) return;
  float t = std::clamp((point.x - rect->x) / rect->w, 0.0f, 1.0f);
  s.setValue(s.minValue + t * (s.maxValue - s.minValue));
}

}  // namespace

bool UiPointer::down(int pointerId, Vec2 point) {
  Scene& scene = engine_.scene();
  UiHit hit = UiLayout::hitTest(scene, engine_.screenSize(), point);
  if (!hit.target) return false;
  // A target without a control is stored too, with a null handler: a plain panel still keeps the
  // press from the game.
  pressed_[pointerId] = {hit.handler, point};
  if (auto* b = dynamic_cast<Button*>(hit.handler); b && b->interactable) b->pressed = true;
  if (auto* s = dynamic_cast<Slider*>(hit.handler); s && s->interactable)
    dragSlider(*s, engine_, point);
  if (auto* r = dynamic_cast<PointerEventRelay*>(hit.handler); r && r->onPointerDown)
    r->onPointerDown({pointerId, point, {}});
  return true;
}

void UiPointer::move(int pointerId, Vec2 point) {
  auto it = pressed_.find(pointerId);
  if (it == pressed_.end()) return;
  // Movement since the last report, not since the press, so a relay can add the deltas up.
  Vec2 delta = point - it->second.last;
  it->second.last = point;
  Component* h = it->second.handler;
  if (auto* s = dynamic_cast<Slider*>(h); s && s->interactable) dragSlider(*s, engine_, point);
  if (auto* r = dynamic_cast<PointerEventRelay*>(h); r && r->onDrag)
    r->onDrag({pointerId, point, delta});
}

void UiPointer::up(int pointerId, Vec2 point) {
  auto it = pressed_.find(pointerId);
  if (it == pressed_.end()) return;
  Component* h = it->second.handler;
  // Erased before any callback runs, so a handler that calls back into this class finds the press
  // already over.
  pressed_.erase(it);
  if (!h) return;
  if (auto* r = dynamic_cast<PointerEventRelay*>(h); r && r->onPointerUp)
    r->onPointerUp({pointerId, point, {}});
  if (auto* b = dynamic_cast<Button*>(h)) {
    bool wasPressed = b->pressed;
    b->pressed = false;
    // Tested again at the release point: letting go off the button cancels the click.
    UiHit hit = UiLayout::hitTest(engine_.scene(), engine_.screenSize(), point);
    if (wasPressed && b->interactable && hit.handler == b) b->click();
  }
}

void UiPointer::cancelAll() {
  // Writes to the pressed buttons without clicking them, so they must still exist when this is
  // called.
  for (auto& [id, p] : pressed_)
    if (auto* b = dynamic_cast<Button*>(p.handler)) b->pressed = false;
  pressed_.clear();
}

namespace {
constexpr int kTapPointer = 1000;  // apart from real fingers
}  // namespace

std::string UiPointer::tapAt(Vec2 point) {
  engine_.input().noteTouch();
  const Vec2 screen = engine_.screenSize();
  // Negated as a whole, so a NaN coordinate is refused too.
  if (!(point.x >= 0 && point.y >= 0 && point.x <= screen.x && point.y <= screen.y))
    return "the point is off the screen";
  if (!down(kTapPointer, point)) return "nothing there takes taps";
  up(kTapPointer, point);
  return "";
}

std::string UiPointer::drag(SceneObject* object, const std::string& path, Vec2 delta) {
  engine_.input().noteTouch();
  if (!object) return "no object at \"" + path + "\"";
  if (!object->activeInHierarchy()) return "\"" + path + "\" is hidden";
  auto rect = UiLayout::rectOf(*object, engine_.screenSize());
  if (!rect) return "\"" + path + "\" is not on a canvas";
  const Vec2 from = rect->center();
  UiHit hit = UiLayout::hitTest(engine_.scene(), engine_.screenSize(), from);
  bool onIt = false;
  // A hit on a descendant counts as a hit on the object itself.
  for (SceneObject* o = hit.target; o && !onIt; o = o->parent()) onIt = o == object;
  if (!onIt) {
    std::string by = hit.target ? "\"" + hit.target->path() + "\"" : "nothing that takes taps";
    return "\"" + path + "\" is covered by " + by;
  }
  // In steps, as a finger reports its motion a few times on the way.
  constexpr int kSteps = 8;
  // With a delta of 80 pixels each move covers 10, and the eighth ends exactly where the finger
  // lifts.
  down(kTapPointer, from);
  for (int i = 1; i <= kSteps; ++i)
    move(kTapPointer, from + delta * (static_cast<float>(i) / kSteps));
  up(kTapPointer, from + delta);
  return "";
}

std::string UiPointer::tap(SceneObject* object, const std::string& path) {
  // A tap is a finger on the screen: touch-only controls show before it looks for its target.
  engine_.input().noteTouch();
  if (!object) return "no object at \"" + path + "\"";
  if (!object->activeInHierarchy()) return "\"" + path + "\" is hidden";
  auto* button = object->get<Button>();
  if (!button) return "\"" + path + "\" is not a button";
  if (!button->enabled() || !button->interactable) return "\"" + path + "\" is not interactable";
  auto rect = UiLayout::rectOf(*object, engine_.screenSize());
  if (!rect) return "\"" + path + "\" is not on a canvas";
  Vec2 at = rect->center();
  UiHit hit = UiLayout::hitTest(engine_.scene(), engine_.screenSize(), at);
  // Compares handlers, not targets, as the button's own label may be the top-most hit.
  if (hit.handler != button) {
    std::string by = hit.target ? "\"" + hit.target->path() + "\"" : "nothing that takes taps";
    return "\"" + path + "\" is covered by " + by;
  }
  down(kTapPointer, at);
  up(kTapPointer, at);
  return "";
}

}  // namespace wb
