/*
 * Drives menus from the controller by keeping one focused object and checking it against the
 * controls reachable in the current frame. Update reads the pad, builds that list only when there
 * is input, then moves, presses or goes back, in that order. The list comes in draw order, which
 * the searches for a starting control and for a Back button walk from the end to prefer the
 * top-most screen. A focus missing from the list is placed anew before anything can be moved or
 * pressed.
 */
#include "platform/ui/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultFocus.h"
#include "platform/ui/Slider.h"

namespace wb {
namespace {

bool interactableControl(const Component* c) {
  if (!c || !c->isActiveAndEnabled()) return false;
  if (auto* b = dynamic_cast<const Button*>(c)) return b->interactable;
  if (auto* s = dynamic_cast<const Slider*>(c)) return s->interactable;
  return false;
}

// The direction asked for this frame: the D-pad first, else the left stick's main axis.
Vec2 heldDirection(const Gamepad& pad) {
  // Later tests overwrite earlier ones, so with several D-pad buttons held, right beats left, left
  // beats down and down beats up.
  Vec2 d{0, 0};
  if (pad.held(PadButton::DpadUp)) d = {0, -1};
  if (pad.held(PadButton::DpadDown)) d = {0, 1};
  if (pad.held(PadButton::DpadLeft)) d = {-1, 0};
  if (pad.held(PadButton::DpadRight)) d = {1, 0};
  if (d.x != 0 || d.y != 0) return d;
  const float x = pad.axis(PadAxis::LeftX), y = pad.axis(PadAxis::LeftY);
  // The stronger axis alone decides: x 0.6 with y 0.4 means right, and an exact diagonal counts as
  // horizontal.
  if (std::max(std::abs(x), std::abs(y)) < MenuFocus::kStickPush) return {0, 0};
  if (std::abs(x) >= std::abs(y)) return {x > 0 ? 1.0f : -1.0f, 0};
  return {0, y > 0 ? -1.0f : 1.0f};  // the stick's y is up, the screen's down
}

// The marked start of the top-most screen, else its largest control, the first of equals.
SceneObject* startOf(const std::vector<UiElement>& controls) {
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if (it->object->get<DefaultFocus>()) return it->object;
  auto main = std::max_element(controls.begin(), controls.end(),
                               [](const UiElement& a, const UiElement& b) {
                                 // A later control must be over about one percent larger to win:
                                 // against an area of 1000, 1005 loses and 1020 wins. Tiny
                                 // rounding differences thus leave the first of equals in place.
                                 return a.rect.w * a.rect.h < b.rect.w * b.rect.h * 0.99f;
                               });
  return main == controls.end() ? nullptr : main->object;
}

}  // namespace

std::vector<UiElement> MenuFocus::reachable(const Scene& scene, Vec2 screen) {
  std::vector<UiElement> out;
  for (const UiElement& e : UiLayout::layout(scene, screen)) {
    Component* handler = UiLayout::handlerOf(*e.object);
    // An element whose handler sits on another object is skipped, so a control is listed by its
    // own rectangle only.
    if (!handler || &handler->object() != e.object || !interactableControl(handler)) continue;
    if (UiLayout::hitTest(scene, screen, e.rect.center()).handler != handler) continue;
    out.push_back(e);
  }
  return out;
}

std::optional<std::size_t> MenuFocus::nearest(const std::vector<UiElement>& candidates, Rect from,
                                              Vec2 direction) {
  const Vec2 origin = from.center();
  std::optional<std::size_t> best;
  float bestScore = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Vec2 v = candidates[i].rect.center() - origin;
    // As direction is a unit vector along one axis, along is the distance ahead and across the
    // distance to the side.
    const float along = v.x * direction.x + v.y * direction.y;
    const float across = std::abs(v.x * direction.y - v.y * direction.x);
    // Within a wide cone ahead; a control straight ahead beats a nearer one off to the side.
    if (along <= 1 || across > along * 2.5f) continue;
    // Going right, a control at offset (100, 0) scores 100 and one at (60, 30) scores 120, so the
    // farther but straight one is taken.
    const float score = along + across * 2;
    if (!best || score < bestScore) best = i, bestScore = score;
  }
  return best;
}

SceneObject* MenuFocus::shown(Engine& engine) const {
  if (!active_ || engine.input().lastDevice() != InputDevice::Gamepad) return nullptr;
  return focus_.get();
}

void MenuFocus::update(Engine& engine) {
  Input& input = engine.input();
  active_ = !input.padClaimedLastFrame();
  if (!active_) {
    // Forgetting the direction makes one still held count as fresh when menus get the pad back.
    heldDirection_ = {};
    return;
  }
  const Gamepad& pad = input.pad();
  const Vec2 direction = heldDirection(pad);
  const bool wantsPress = pad.pressedThisFrame(PadButton::A);
  const bool wantsBack = pad.pressedThisFrame(PadButton::B);
  const bool moving = direction.x != 0 || direction.y != 0;
  if (!moving) heldDirection_ = {};
  // Building the list lays out the scene and hit-tests the controls, so frames without input leave
  // before it.
  if (!moving && !wantsPress && !wantsBack) return;

  const std::vector<UiElement> controls = reachable(engine.scene(), engine.screenSize());
  auto current = std::find_if(controls.begin(), controls.end(),
                              [&](const UiElement& e) { return e.object == focus_.get(); });
  if (current == controls.end()) {
    // A new screen, or the focused control went away or was covered: start on its main one.
    focus_.set(startOf(controls));
    // This input only places the focus; A does not click yet. A direction that stays held takes
    // its first step after kRepeatDelay: pushed at 10.0 s, it moves at about 10.4 and then 10.55.
    heldDirection_ = direction;
    repeatAt_ = engine.time().realTime + kRepeatDelay;
    if (wantsBack && back(engine, controls)) input.pad().consume(PadButton::B);
    return;
  }

  if (moving) {
    const double now = engine.time().realTime;
    const bool fresh =
        direction.x != heldDirection_.x || direction.y != heldDirection_.y ||
        pad.pressedThisFrame(PadButton::DpadUp) || pad.pressedThisFrame(PadButton::DpadDown) ||
        pad.pressedThisFrame(PadButton::DpadLeft) || pad.pressedThisFrame(PadButton::DpadRight);
    if (fresh || now >= repeatAt_) {
      move(engine, controls, direction);
      repeatAt_ = now + (fresh ? kRepeatDelay : kRepeatInterval);
    }
    heldDirection_ = direction;
  }
  // press looks the focus up again, so A in the same frame as a move acts on the newly focused
  // control. The button is consumed only if something was clicked.
  if (wantsPress && press(engine, controls)) input.pad().consume(PadButton::A);
  if (wantsBack && back(engine, controls)) input.pad().consume(PadButton::B);
}

void MenuFocus::move(Engine&, const std::vector<UiElement>& controls, Vec2 direction) {
  auto current = std::find_if(controls.begin(), controls.end(),
                              [&](const UiElement& e) { return e.object == focus_.get(); });
  if (current == controls.end()) return;
  // A slider keeps left and right for itself, so the focus leaves it only up or down. With a range
  // of 0 to 10, one step is 0.5.
  if (auto* slider = current->object->get<Slider>(); slider && direction.x != 0) {
    slider->setValue(slider->value() +
                     direction.x * kSliderStep * (slider->maxValue - slider->minValue));
    return;
  }
  if (auto next = nearest(controls, current->rect, direction)) focus_.set(controls[*next].object);
}

bool MenuFocus::press(Engine&, const std::vector<UiElement>& controls) {
  for (const UiElement& e : controls) {
    if (e.object != focus_.get()) continue;
    Button* button = e.object->get<Button>();
    // A focused slider has nothing to click, so A stays unconsumed.
    if (!button) return false;
    button->click();
    return true;
  }
  return false;
}

bool MenuFocus::back(Engine& engine, const std::vector<UiElement>& controls) {
  // The screen's own way back, drawn last (the top-most dialog's) when there are several.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    // The match is on exact object names; renaming such a button makes B tap Escape instead.
    const std::string_view name = it->object->name();
    if (name != "Back" && name != "Close" && name != "No") continue;
    if (Button* button = it->object->get<Button>()) {
      button->click();
      return true;
    }
  }
  engine.input().tapKey(Key::Escape);
  return true;
}

}  // namespace wb
