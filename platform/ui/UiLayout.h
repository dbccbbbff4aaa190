#pragma once

#include <optional>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/ui/RectTransform.h"

namespace wb {

class Scene;
class SceneObject;
class Canvas;
class Component;

// One laid-out UI object: its rectangle in screen pixels and the canvas scale (pixels per
// reference unit) for sizes such as font size and corner radius.
struct UiElement {
  SceneObject* object = nullptr;
  Canvas* canvas = nullptr;
  Rect rect;
  float scale = 1;
};

// What a pointer at a point would touch: the top-most raycast target there and the control
// that takes its input (the nearest Button, Slider or PointerEventRelay up the tree).
struct UiHit {
  SceneObject* target = nullptr;
  Component* handler = nullptr;
};

// Anchored layout of every active canvas and hit-testing over it. Draw order: canvases by
// sort order (then scene order), each tree parent before children, earlier siblings first;
// the top-most element is the last drawn.
class UiLayout {
 public:
  static std::vector<UiElement> layout(const Scene& scene, Vec2 screen);
  static UiHit hitTest(const Scene& scene, Vec2 screen, Vec2 point);
  static std::optional<Rect> rectOf(const SceneObject& object, Vec2 screen);
  static Component* handlerOf(SceneObject& object);
};

}  // namespace wb
