#pragma once

#include "platform/runtime/Component.h"

namespace wb {

// Marks the control the controller's menu focus starts on when its screen comes up, where the
// largest one is not the right start (a dialog whose largest button quits, say).
class DefaultFocus : public Component {};

}  // namespace wb
