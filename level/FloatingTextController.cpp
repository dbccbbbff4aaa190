/*
 * Puts score popups on the canvas from a shared template, with Initialize run first to fill the
 * two class-wide slots that CreateFloatingText reads.
 */
#include "level/FloatingTextController.h"

#include "level/FloatingText.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/TextLabel.h"

namespace wb {

void FloatingTextController::Initialize(Scene& scene) {
  canvas.set(scene.find("PopUpTextCanvas"));
  // A template already held ends the call here; a failed load leaves the slot empty, so the next
  // call tries again.
  if (popupText.get()) return;
  if (const Template* t = scene.engine().resources().find("Prefabs/PopupTextParent"))
    popupText = *t;
  else
    scene.engine().log().line("FloatingTextController: no resource \"Prefabs/PopupTextParent\"");
}

void FloatingTextController::CreateFloatingText(Scene& scene, const std::string& text,
                                                const Placement& /*location*/) {
  if (!popupText.get() || !canvas) return;  // Initialize has said why
  SceneObject& copy = scene.instantiate(*popupText.get(), {}, canvas.get());
  if (FloatingText* popup = copy.getInChildren<FloatingText>(true)) popup->SetText(text);
}

}  // namespace wb
