#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

// A rectangle in screen space: left, top, width, height (y grows downward).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// Anchored layout of a UI element inside its parent's rectangle, in canvas reference units.
// Anchors and pivot are fractions of the parent (0,0 top-left; 1,1 bottom-right). With equal
// anchors the element has a fixed size (sizeDelta); with spread anchors it stretches and
// sizeDelta is added to the anchored span.
class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;  // pivot offset from its anchor point
  Vec2 sizeDelta{100, 100};

  Rect layout(const Rect& parent) const {
    Vec2 a0{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    Vec2 a1{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    float w = (a1.x - a0.x) + sizeDelta.x;
    float h = (a1.y - a0.y) + sizeDelta.y;
    Vec2 pivotAt{a0.x + (a1.x - a0.x) * pivot.x + anchoredPosition.x,
                 a0.y + (a1.y - a0.y) * pivot.y + anchoredPosition.y};
    return {pivotAt.x - pivot.x * w, pivotAt.y - pivot.y * h, w, h};
  }

  // Shorthands for scene builders.
  RectTransform& fill(float inset = 0) {
    anchorMin = {0, 0}, anchorMax = {1, 1}, anchoredPosition = {},
    sizeDelta = {-2 * inset, -2 * inset};
    return *this;
  }
  RectTransform& at(Vec2 anchor, Vec2 offset, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = offset, sizeDelta = size;
    return *this;
  }
};

}  // namespace wb
