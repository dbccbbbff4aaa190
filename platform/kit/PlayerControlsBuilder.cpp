#include "platform/kit/PlayerControlsBuilder.h"

#include <functional>
#include <vector>

#include "platform/kit/FpsPlayerRig.h"
#include "platform/kit/KitWidgets.h"
#include "platform/kit/PlayerControls.h"
#include "platform/kit/ViewModelFit.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TouchOnly.h"

namespace wb {
namespace {

const Color kPad{1, 1, 1, 0};
const Color kControl = Color::rgb(20, 24, 30, 0.45f);
const Color kText{1, 1, 1, 0.9f};

// A control centred `offset` from the screen's bottom-right corner.
SceneObject& control(Scene& s, SceneObject& parent, const std::string& name, Vec2 offset,
                     float size) {
  SceneObject& o = KitWidgets::box(s, parent, name, {1, 1}, offset, {size, size});
  o.get<RectTransform>()->pivot = {0.5f, 0.5f};
  return o;
}

// A round on-screen control that reports press and release (held controls: fire, use).
SceneObject& holdControl(Scene& s, SceneObject& parent, const std::string& name, Vec2 offset,
                         float size, std::function<void(bool)> held) {
  SceneObject& o = control(s, parent, name, offset, size);
  KitWidgets::image(o, kControl, size * 0.5f, true);
  KitWidgets::label(s, o, name, size * 0.22f, kText);
  auto& relay = o.add<PointerEventRelay>();
  relay.onPointerDown = [held](const PointerEvent&) { held(true); };
  relay.onPointerUp = [held](const PointerEvent&) { held(false); };
  return o;
}

// A round button that acts on a tap.
SceneObject& tapControl(Scene& s, SceneObject& parent, const std::string& name, Vec2 offset,
                        float size, std::function<void()> action) {
  SceneObject& o = control(s, parent, name, offset, size);
  Image& img = KitWidgets::image(o, kControl, size * 0.5f, true);
  KitWidgets::label(s, o, name, size * 0.22f, kText);
  auto& b = o.add<Button>();
  b.targetGraphic = &img;
  b.onClick.push_back(std::move(action));
  return o;
}

}  // namespace

SceneObject& buildPlayerControls(Scene& s, SceneObject& canvas, FpsPlayerRig& rig) {
  using W = KitWidgets;
  PlayerControls* c = rig.controls;
  SceneObject& panel = W::stretch(s, canvas, "PlayerControls", {0, 0}, {1, 1});
  rig.controlsPanel = &panel;
  // The weapon in hand keeps clear of these controls.
  if (rig.viewModelFit) rig.viewModelFit->canvas = canvas.get<Canvas>();
  c->controlsPanel = &panel;

  // Pads first, so the buttons drawn after them take the taps that land on them.
  SceneObject& look = W::stretch(s, panel, "LookPad", {0.5f, 0}, {1, 1});
  W::image(look, kPad, 0, true);
  auto& lookRelay = look.add<PointerEventRelay>();
  lookRelay.onDrag = [c](const PointerEvent& e) { c->lookDrag(e.delta); };
  lookRelay.onPointerUp = [c](const PointerEvent&) { c->padReleased(); };

  SceneObject& move = W::stretch(s, panel, "MovePad", {0, 0}, {0.5f, 1});
  W::image(move, kPad, 0, true);
  SceneObject& ring = W::box(s, move, "Joystick", {0, 1}, {230, -230}, {240, 240});
  ring.get<RectTransform>()->pivot = {0.5f, 0.5f};
  W::image(ring, Color::rgb(255, 255, 255, 0.12f), 120);
  W::image(W::box(s, ring, "Knob", {0.5f, 0.5f}, {}, {100, 100}), Color::rgb(255, 255, 255, 0.25f),
           50);
  auto& moveRelay = move.add<PointerEventRelay>();
  moveRelay.onPointerDown = [c](const PointerEvent& e) { c->joystickDown(e.position); };
  moveRelay.onDrag = [c](const PointerEvent& e) { c->joystickDrag(e.position); };
  moveRelay.onPointerUp = [c](const PointerEvent&) {
    c->joystickUp();
    c->padReleased();
  };

  // Above the kit's ammunition panel, the thumb's reach from the corner.
  std::vector<SceneObject*> touchControls{
      &ring,
      &holdControl(s, panel, "FIRE", {-260, -300}, 210, [c](bool h) { c->setFireHeld(h); }),
      &holdControl(s, panel, "JUMP", {-110, -440}, 130,
                   [c](bool h) {
                     if (h) c->pressJump();
                   }),
      &tapControl(s, panel, "RELOAD", {-470, -250}, 120, [c] { c->pressReload(); }),
      &tapControl(s, panel, "SWITCH", {-110, -620}, 110, [c] { c->pressSwitch(); }),
      &holdControl(s, panel, "USE", {-470, -420}, 110, [c](bool h) { c->setUseHeld(h); }),
  };
  // A mouse player keys these and would only have them over the view; the pads stay, unseen,
  // so that a click into the world is a click on them and never a shot.
  panel.add<TouchOnly>(std::move(touchControls));
  return panel;
}

}  // namespace wb
