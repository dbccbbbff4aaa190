#pragma once

#include <functional>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

// The pointer id of the mouse; fingers have others.
inline constexpr int kMousePointerId = 0;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;  // screen pixels
  Vec2 delta;     // since the previous event of this pointer
};

// Passes pointer down, up and drag on its rectangle to whoever the scene wires in.
class PointerEventRelay final : public Component {
 public:
  std::function<void(const PointerEvent&)> onPointerDown;
  std::function<void(const PointerEvent&)> onPointerUp;
  std::function<void(const PointerEvent&)> onDrag;
};

}  // namespace wb
