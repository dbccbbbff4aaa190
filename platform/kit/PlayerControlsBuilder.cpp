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
// Shares of a control's size: its corner radius (round), its caption, the joystick's knob.
constexpr float kRoundShare = 0.5f, kCaptionShare = 0.22f, kKnobShare = 100.0f / 240;

const TouchControlSpec& specNamed(const std::string& name) {
  for (const TouchControlSpec& spec : playerControlSpecs())
    if (spec.name == name) return spec;
  return playerControlSpecs().front();
}

// A control where the layout puts it (at its built-in place when the layout has none).
SceneObject& control(Scene& s, SceneObject& parent, const std::string& name,
                     const TouchLayout& layout) {
  const TouchControlSpec& spec = specNamed(name);
  SceneObject& o =
      KitWidgets::box(s, parent, name, spec.anchor, spec.offset, {spec.size, spec.size});
  auto* rect = o.get<RectTransform>();
  rect->pivot = {0.5f, 0.5f};
  layout.apply(spec, *rect);
  return o;
}

float sizeOf(const SceneObject& o) {
  return o.get<RectTransform>()->sizeDelta.x;
}

// A round on-screen control that reports press and release (held controls: fire, use).
SceneObject& holdControl(Scene& s, SceneObject& parent, const std::string& name,
                         const TouchLayout& layout, std::function<void(bool)> held) {
  SceneObject& o = control(s, parent, name, layout);
  KitWidgets::image(o, kControl, sizeOf(o) * kRoundShare, true);
  KitWidgets::label(s, o, name, sizeOf(o) * kCaptionShare, kText);
  auto& relay = o.add<PointerEventRelay>();
  relay.onPointerDown = [held](const PointerEvent&) { held(true); };
  relay.onPointerUp = [held](const PointerEvent&) { held(false); };
  return o;
}

// A round button that acts on a tap.
SceneObject& tapControl(Scene& s, SceneObject& parent, const std::string& name,
                        const TouchLayout& layout, std::function<void()> action) {
  SceneObject& o = control(s, parent, name, layout);
  Image& img = KitWidgets::image(o, kControl, sizeOf(o) * kRoundShare, true);
  KitWidgets::label(s, o, name, sizeOf(o) * kCaptionShare, kText);
  auto& b = o.add<Button>();
  b.targetGraphic = &img;
  b.onClick.push_back(std::move(action));
  return o;
}

}  // namespace

const std::vector<TouchControlSpec>& playerControlSpecs() {
  // Above the kit's ammunition panel, the thumb's reach from the corner.
  static const std::vector<TouchControlSpec> specs{
      {"Joystick", {0, 1}, {230, -230}, 240, {0, 0, 0.5f, 1}},
      {"FIRE", {1, 1}, {-260, -300}, 210},
      {"JUMP", {1, 1}, {-110, -440}, 130},
      {"RELOAD", {1, 1}, {-470, -250}, 120},
      {"SWITCH", {1, 1}, {-110, -620}, 110},
      {"USE", {1, 1}, {-470, -420}, 110},
  };
  return specs;
}

void applyPlayerLayout(SceneObject& panel, const TouchLayout& layout) {
  for (const TouchControlSpec& spec : playerControlSpecs()) {
    const bool ring = spec.name == "Joystick";
    SceneObject* o = panel.findChild(ring ? "MovePad/Joystick" : spec.name);
    auto* rect = o ? o->get<RectTransform>() : nullptr;
    if (!rect) continue;
    layout.apply(spec, *rect);
    const float size = sizeOf(*o);
    if (auto* image = o->get<Image>()) image->cornerRadius = size * kRoundShare;
    if (SceneObject* caption = o->findChild("Text"))
      caption->get<TextLabel>()->fontSize = size * kCaptionShare;
    if (SceneObject* knob = ring ? o->findChild("Knob") : nullptr) {
      const float knobSize = size * kKnobShare;
      knob->get<RectTransform>()->sizeDelta = {knobSize, knobSize};
      knob->get<Image>()->cornerRadius = knobSize * kRoundShare;
    }
  }
}

SceneObject& buildPlayerControls(Scene& s, SceneObject& canvas, FpsPlayerRig& rig,
                                 const TouchLayout& layout) {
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
  lookRelay.onDrag = [c](const PointerEvent& e) {
    c->lookDrag(e.delta, e.pointerId == kMousePointerId ? LookDevice::Mouse : LookDevice::Touch);
  };
  lookRelay.onPointerUp = [c](const PointerEvent&) { c->padReleased(); };

  SceneObject& move = W::stretch(s, panel, "MovePad", {0, 0}, {0.5f, 1});
  W::image(move, kPad, 0, true);
  SceneObject& ring = control(s, move, "Joystick", layout);
  const float ringSize = sizeOf(ring);
  W::image(ring, Color::rgb(255, 255, 255, 0.12f), ringSize * kRoundShare);
  const float knob = ringSize * kKnobShare;
  W::image(W::box(s, ring, "Knob", {0.5f, 0.5f}, {}, {knob, knob}),
           Color::rgb(255, 255, 255, 0.25f), knob * kRoundShare);
  auto& moveRelay = move.add<PointerEventRelay>();
  moveRelay.onPointerDown = [c](const PointerEvent& e) { c->joystickDown(e.position); };
  moveRelay.onDrag = [c](const PointerEvent& e) { c->joystickDrag(e.position); };
  moveRelay.onPointerUp = [c](const PointerEvent&) {
    c->joystickUp();
    c->padReleased();
  };

  std::vector<SceneObject*> touchControls{
      &ring,
      &holdControl(s, panel, "FIRE", layout, [c](bool h) { c->setFireHeld(h); }),
      &holdControl(s, panel, "JUMP", layout,
                   [c](bool h) {
                     if (h) c->pressJump();
                   }),
      &tapControl(s, panel, "RELOAD", layout, [c] { c->pressReload(); }),
      &tapControl(s, panel, "SWITCH", layout, [c] { c->pressSwitch(); }),
      &holdControl(s, panel, "USE", layout, [c](bool h) { c->setUseHeld(h); }),
  };
  // A mouse player keys these and would only have them over the view; the pads stay, unseen,
  // so that a click into the world is a click on them and never a shot.
  panel.add<TouchOnly>(std::move(touchControls));
  return panel;
}

}  // namespace wb
