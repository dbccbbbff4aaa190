#pragma once

#include <optional>
#include <string>

#include "platform/runtime/ClassWide.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Template.h"

namespace wb {

class Scene;
class SceneObject;

// Makes the score popups. Used only through its class-wide operations: the popup template is
// loaded once from the resources ("Prefabs/PopupTextParent") and kept for the run; the canvas
// ("PopUpTextCanvas") is found again on every initialisation and its slot empties when it is
// destroyed.
class FloatingTextController {
 public:
  static inline ClassWide<std::optional<Template>> popupText;
  static inline ObjectSlot canvas;

  static void Initialize(Scene& scene);
  // Copies the popup onto the canvas with its own layout and sets its text. `location` is
  // not used: every popup takes the place its template gives it.
  static void CreateFloatingText(Scene& scene, const std::string& text, const Placement& location);
};

}  // namespace wb
