/*
 * Builds UI objects under a given parent and returns references for further set-up. box() and
 * stretch() only place an object; image() then adds a picture to it, while label() makes a child
 * of its own.
 */
#include "platform/kit/KitWidgets.h"

#include "platform/runtime/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace wb {

SceneObject& KitWidgets::box(Scene& s, SceneObject& parent, const std::string& name, Vec2 anchor,
                             Vec2 offset, Vec2 size) {
  SceneObject& o = s.create(name, &parent);
  o.add<RectTransform>().at(anchor, offset, size);
  return o;
}

SceneObject& KitWidgets::stretch(Scene& s, SceneObject& parent, const std::string& name,
                                 Vec2 anchorMin, Vec2 anchorMax) {
  SceneObject& o = s.create(name, &parent);
  auto& rt = o.add<RectTransform>();
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  // With no extra size the rectangle is exactly the span between its anchors, so it follows the
  // parent's size.
  rt.sizeDelta = {0, 0};
  return o;
}

Image& KitWidgets::image(SceneObject& o, Color color, float cornerRadius, bool takesTaps) {
  auto& img = o.add<Image>();
  img.color = color;
  img.cornerRadius = cornerRadius;
  // Off unless asked for, so a decorative image does not catch taps.
  img.raycastTarget = takesTaps;
  return img;
}

TextLabel& KitWidgets::label(Scene& s, SceneObject& parent, const std::string& text, float size,
                             Color color) {
  // The text fills its parent, so the parent's rectangle sets the text area.
  SceneObject& o = s.create("Text", &parent);
  o.add<RectTransform>().fill();
  auto& t = o.add<TextLabel>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.bold = true;
  return t;
}

}  // namespace wb
