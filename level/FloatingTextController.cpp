#include "level/FloatingTextController.h"

#include "level/FloatingText.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/TextLabel.h"

namespace wb {
namespace {

// Sits on the popup canvas and empties the class-wide canvas field when the canvas goes.
class CanvasSlotGuard : public Component {
 public:
  ~CanvasSlotGuard() override {
    if (FloatingTextController::canvas == &object()) FloatingTextController::canvas = nullptr;
  }
};

}  // namespace

void FloatingTextController::Initialize(Scene& scene) {
  canvas = scene.find("PopUpTextCanvas");
  if (canvas && !canvas->get<CanvasSlotGuard>()) canvas->add<CanvasSlotGuard>();
  if (popupText) return;
  if (const Template* t = scene.engine().resources().find("Prefabs/PopupTextParent"))
    popupText = *t;
  else
    scene.engine().log().line("FloatingTextController: no resource \"Prefabs/PopupTextParent\"");
}

void FloatingTextController::CreateFloatingText(Scene& scene, const std::string& text,
                                                const Placement& /*location*/) {
  if (!popupText || !canvas) return;  // Initialize has said why
  SceneObject& copy = scene.instantiate(*popupText, {}, canvas);
  if (FloatingText* popup = copy.getInChildren<FloatingText>(true)) popup->SetText(text);
}

}  // namespace wb
