/*
 * Edits a working copy of the touch layout and writes it to the store only when the player goes
 * back. load() fills layout_ from the stored places; a drag or resize changes one entry, marks
 * change_ as Edited and calls settle(), which rearranges the controls and redraws them through
 * show(). Back() looks at change_ to decide between saving the places, clearing them and writing
 * nothing. screen_ and the canvas size must be set before settling, because canvasScale() depends
 * on both.
 */
#include "frontend/ControlLayoutEditor.h"

#include "foundation/AudioScript.h"
#include "foundation/PlayerAssistSettings.h"
#include "foundation/SceneFlow.h"
#include "foundation/StoreKeys.h"
#include "foundation/TouchLayoutStore.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace wb {
namespace {

const Color kIdle = Color::rgb(20, 24, 30, 0.7f);
const Color kChosen = Color::rgb(255, 140, 40, 0.85f);

// Null for a name that is not arranged, which Select() and show() use to ignore strangers.
const TouchControlSpec* specOf(const std::string& name) {
  for (const TouchControlSpec& spec : arrangedControlSpecs())
    if (spec.name == name) return &spec;
  return nullptr;
}

}  // namespace

void ControlLayoutEditor::reflect(Reflection& r) {
  WB_FIELD(r, selected);
  WB_REF(r, sizeSlider);
  WB_REF(r, selectedText);
  WB_OP(r, Reset);
  WB_OP(r, Back);
  WB_OP(r, Open);
}

void ControlLayoutEditor::Start() {
  load();
}

void ControlLayoutEditor::load() {
  screen_ = engine().screenSize();
  // At the size the player gave the controls, so what fits here fits in a level.
  if (canvas) canvas->size = touchControlsSize(engine());
  layout_ = TouchLayoutStore::playerLayout(engine());
  // Fresh from the store, so a Back with no edit in between saves nothing.
  change_ = Change::None;
  settle("");
  Select(selected);
}

void ControlLayoutEditor::Open() {
  AudioScript::Play(engine().log(), &AudioScript::PlayClickSound);
  for (SceneObject* layer : layers) layer->setActive(true);
  load();
}

// Without layers the editor is its own scene and counts as open. Otherwise the first layer speaks
// for the rest, and a hidden parent closes it too.
bool ControlLayoutEditor::isOpen() const {
  return layers.empty() || layers.front()->activeInHierarchy();
}

void ControlLayoutEditor::Update() {
  // A turned phone or a resized window is another screen shape with its own layout.
  if (!isOpen() || engine().screenSize() == screen_) return;
  screen_ = engine().screenSize();
  layout_ = TouchLayoutStore::playerLayout(engine());
  settle("");
}

float ControlLayoutEditor::canvasScale() const {
  return canvas ? canvas->scaleFor(screen_) : 1;
}

void ControlLayoutEditor::settle(const std::string& moved) {
  layout_.settle(arrangedControlSpecs(), screen_, canvasScale(), moved);
  show();
}

void ControlLayoutEditor::show() {
  for (const auto& [name, object] : controls) {
    const TouchControlSpec* spec = specOf(name);
    auto* rect = object ? object->get<RectTransform>() : nullptr;
    if (!spec || !rect) continue;
    layout_.apply(*spec, *rect);
    if (auto* image = object->get<Image>()) {
      image->color = name == selected ? kChosen : kIdle;
      // Half the width, read after apply() has had the rectangle: a width of 150 gives a radius of
      // 75.
      image->cornerRadius = rect->sizeDelta.x / 2;
    }
  }
}

void ControlLayoutEditor::Select(const std::string& name) {
  if (!specOf(name)) return;
  selected = name;
  if (selectedText) selectedText->text = name == "Joystick" ? "JOYSTICK" : name;
  if (sizeSlider) {
    auto it = layout_.places.find(name);
    // A control without a place shows the slider at 1, its built-in size.
    sizeSlider->setValue(it == layout_.places.end() ? 1 : it->second.scale);
  }
  show();
}

// Places are shares of the screen, so pixels are divided by its size: 192 pixels across a 1920
// wide screen move the centre by 0.1. The check for a zero size guards that division.
void ControlLayoutEditor::DragControl(const std::string& name, Vec2 delta) {
  auto it = layout_.places.find(name);
  if (it == layout_.places.end() || screen_.x <= 0 || screen_.y <= 0) return;
  if (name != selected) Select(name);
  it->second.centre = it->second.centre + Vec2{delta.x / screen_.x, delta.y / screen_.y};
  change_ = Change::Edited;
  settle(name);
}

void ControlLayoutEditor::SetSize(float scale) {
  auto it = layout_.places.find(selected);
  // A repeat of the current scale, such as the value Select() gives the slider, must not count as
  // an edit.
  if (it == layout_.places.end() || it->second.scale == scale) return;
  it->second.scale = scale;
  change_ = Change::Edited;
  settle(selected);
}

void ControlLayoutEditor::Reset() {
  AudioScript::Play(engine().log(), &AudioScript::PlayClickSound);
  layout_ = TouchLayout::defaults(arrangedControlSpecs(), screen_, canvasScale());
  // Replaces an earlier Edited, so Back clears the stored places. A drag after this sets Edited
  // again, and then the places shown are saved.
  change_ = Change::Reset;
  settle("");
  // Brings the slider to the selected control's scale in the new layout.
  Select(selected);
}

void ControlLayoutEditor::Back() {
  AudioScript::Play(engine().log(), &AudioScript::PlayClickSound);
  if (change_ == Change::Edited) TouchLayoutStore::save(engine().store(), screen_, layout_);
  if (change_ == Change::Reset)
    TouchLayoutStore::reset(engine().store(), screen_, arrangedControlSpecs());
  change_ = Change::None;
  if (layers.empty()) {
    loadNow(*this, sceneNames::kMainMenu);
    return;
  }
  for (SceneObject* layer : layers) layer->setActive(false);
  // Called last, when the store already holds the outcome and the layers are hidden, so a listener
  // can read the new places.
  if (onClosed) onClosed();
}

}  // namespace wb
