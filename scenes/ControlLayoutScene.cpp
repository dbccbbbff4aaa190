#include "scenes/ControlLayoutScene.h"
#include "foundation/StoreKeys.h"
#include "foundation/TouchLayoutStore.h"
#include "frontend/ControlLayoutEditor.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "scenes/FrontendScenes.h"
#include "scenes/UiKit.h"

namespace wb {
namespace {

using ui::Place;
namespace palette = ui::palette;

// What a level shows behind the controls, as pictures that take no taps: the crosshair, the health
// and ammunition panels (the toolbar stands where the top bar would); then a shade over it all, so
// the controls stand out as the things to move.
void sampleHud(SceneObject& canvas) {
  ui::panel(canvas, "Sky", Place::fill(), Color::rgb(58, 84, 112), 0, false);
  ui::panel(canvas, "Ground", Place::row(1, -270, 540), Color::rgb(74, 82, 64), 0, false);
  SceneObject& hud = ui::node(canvas, "SampleHud", Place::fill());
  ui::panel(hud, "Crosshair", Place::center(0, 0, 12, 12), palette::kText, 6, false);
  SceneObject& health = ui::panel(hud, "Health", Place::at(ui::kBottomLeft, 40, -40, 420, 70),
                                  palette::kHudChip, 16, false);
  ui::label(health, "Text", "100", Place::at(ui::kLeft, 12, 0, 90, 60), 44, palette::kText);
  ui::panel(health, "Bar", Place::at(ui::kLeft, 110, 0, 290, 22), palette::kGood, 6, false);
  SceneObject& ammo = ui::panel(hud, "Ammo", Place::at(ui::kBottomRight, -40, -40, 360, 110),
                                palette::kHudChip, 16, false);
  ui::label(ammo, "Text", "12 / 60", Place::fill(), 46, palette::kText, TextAlign::Center, true);
  // Takes the taps, so nothing under an overlay answers them.
  ui::panel(canvas, "Shade", Place::fill(), Color::rgb(8, 10, 18, 0.55f), 0, true);
}

// The controls as a level draws them, each dragged by the finger that holds it. The joystick's
// ring sits on the left half, as the move pad does in a level.
void controlsToMove(Scene& scene, SceneObject& canvas, ControlLayoutEditor& editor) {
  SceneObject& all = ui::node(canvas, "Controls", Place::fill());
  SceneObject& leftHalf = scene.create("MovePad", &all);
  RectTransform& half = leftHalf.add<RectTransform>().fill();
  half.anchorMax = {0.5f, 1};
  for (const TouchControlSpec& spec : arrangedControlSpecs()) {
    SceneObject& parent = spec.frame.w < 1 ? leftHalf : all;
    const std::string caption = spec.name == "Joystick" ? "MOVE" : spec.name;
    SceneObject& o =
        ui::panel(parent, spec.name, Place::at(spec.anchor, 0, 0, spec.size, spec.size),
                  palette::kNeutral, spec.size / 2, true);
    ui::label(o, "Text", caption, Place::fill(), spec.size * 0.22f, palette::kText,
              TextAlign::Center, true);
    auto& relay = o.add<PointerEventRelay>();
    const std::string name = spec.name;
    relay.onPointerDown = [&editor, name](const PointerEvent&) { editor.Select(name); };
    relay.onDrag = [&editor, name](const PointerEvent& e) { editor.DragControl(name, e.delta); };
    editor.controls[name] = &o;
  }
}

// Across the top, where a level shows its time, score and pause button and the controls never
// go.
void toolbar(SceneObject& canvas, ControlLayoutEditor& editor) {
  SceneObject& bar =
      ui::panel(canvas, "Toolbar", Place::at(ui::kTop, 0, 15, 1560, 140), palette::kCard, 28);
  ui::label(bar, "Title", "CONTROL LAYOUT", Place::at(ui::kLeft, 30, 0, 460, 70), 46,
            palette::kAccent, TextAlign::Left, true);
  editor.selectedText = ui::label(bar, "Selected", "", Place::at(ui::kLeft, 510, 0, 200, 60), 36,
                                  palette::kText, TextAlign::Left, true)
                            .get<TextLabel>();
  ui::label(bar, "SizeCaption", "SIZE", Place::at(ui::kLeft, 720, 0, 90, 50), 30, palette::kMuted,
            TextAlign::Left, true);
  Slider& size = ui::slider(bar, "Size", Place::at(ui::kLeft, 820, 0, 300, 44),
                            TouchLayout::kMinScale, TouchLayout::kMaxScale);
  size.interactable = true;
  size.setValue(1);
  size.onValueChanged = [&editor](float v) { editor.SetSize(v); };
  // The bar is thin; a clear band around it takes the finger and the controller's focus.
  ui::panel(size.object(), "Grip", Place::center(0, 0, 300, 90), Color{0, 0, 0, 0}, 0, true);
  editor.sizeSlider = &size;
  ui::button(
      bar, "Reset", "RESET", Place::at(ui::kRight, -200, 0, 160, 90), [&editor] { editor.Reset(); },
      ui::ButtonStyle::Secondary, 34);
  ui::button(
      bar, "Back", "BACK", Place::at(ui::kRight, -30, 0, 150, 90), [&editor] { editor.Back(); },
      ui::ButtonStyle::Primary, 34);
  ui::label(canvas, "Hint", "Drag a control where your thumb wants it.",
            Place::at(ui::kTop, 0, 175, 1200, 50), 32, palette::kMuted);
}

}  // namespace

ControlLayoutEditor& buildControlLayoutEditor(Scene& scene, const std::string& prefix,
                                              int sortOrder) {
  SceneObject& back = ui::canvas(scene, prefix + "SampleCanvas", sortOrder);
  sampleHud(back);
  auto& editor = scene.create("ControlLayoutEditor").add<ControlLayoutEditor>();
  SceneObject& tools = ui::canvas(scene, prefix + "Canvas", sortOrder + 1);
  toolbar(tools, editor);
  SceneObject& controls = ui::canvas(scene, prefix + "ControlsCanvas", sortOrder + 2);
  editor.canvas = controls.get<Canvas>();
  controlsToMove(scene, controls, editor);
  if (!prefix.empty()) {
    editor.layers = {&back, &tools, &controls};
    for (SceneObject* layer : editor.layers) layer->setActive(false);
  }
  return editor;
}

void buildControlLayoutScene(Scene& scene) {
  buildControlLayoutEditor(scene, "", 0);
}

}  // namespace wb
