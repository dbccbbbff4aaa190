#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/kit/TouchLayout.h"
#include "platform/runtime/Behaviour.h"

namespace wb {

class Canvas;
class Image;
class SceneObject;
class Slider;
class TextLabel;

// The control layout screen: the on-screen controls over a dimmed sample of the HUD, where the
// player drags each control where the thumb wants it and sizes the selected one with the
// slider. Every drag and resize settles the layout at once (each control whole on the screen,
// the others pushed out of the moved one's way), so what the screen shows is what a level
// gets. Reset puts this screen shape's controls back in their built-in places; Back keeps the
// layout for this screen shape (when it was changed) and returns: as a scene of its own to the
// main menu, as an overlay (over the settings screen of the menu or of a paused level) to what it
// covers, telling `onClosed` so a level's controls take the new places at once. A control reads
// "selected" while it is the one the slider sizes.
class ControlLayoutEditor : public Behaviour {
 public:
  // The controls' objects by name (the kit's control names), set by the scene.
  std::map<std::string, SceneObject*> controls;
  Canvas* canvas = nullptr;
  Slider* sizeSlider = nullptr;
  TextLabel* selectedText = nullptr;
  std::string selected = "FIRE";
  // The overlay's canvases, shown while it is open; none for the scene of its own.
  std::vector<SceneObject*> layers;
  std::function<void()> onClosed;

  const char* className() const override { return "ControlLayoutEditor"; }
  void reflect(Reflection& r) override;
  void Start() override;
  void Update() override;

  void Select(const std::string& name);
  // A finger on control `name` moved by `delta` screen pixels.
  void DragControl(const std::string& name, Vec2 delta);
  // The selected control at `scale` times its built-in size.
  void SetSize(float scale);
  void Reset();
  void Back();
  // Shows the overlay with the layout as stored.
  void Open();
  bool isOpen() const;

  const TouchLayout& layout() const { return layout_; }

 private:
  void load();
  float canvasScale() const;
  void settle(const std::string& moved);
  void show();
  TouchLayout layout_;
  Vec2 screen_;
  // What Back keeps: nothing, the built-in places (stored places forgotten, so a later change
  // of the built-in ones reaches this player too), or the layout as shown.
  enum class Change { None, Reset, Edited } change_ = Change::None;
};

}  // namespace wb
