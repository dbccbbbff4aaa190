/*
 * Lays out the heal button, its icon and its hint from the stored touch layout, once on waking and
 * again whenever the controls' size or mirroring differs from the values last used.
 */
#include "level/HealButtonPlacement.h"

#include "foundation/SceneChecks.h"
#include "foundation/TouchLayoutStore.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace wb {

void HealButtonPlacement::reflect(Reflection& r) {
  WB_REF(r, button);
  WB_REF(r, hint);
  WB_REF(r, controls);
  WB_OP(r, Place);
}

void HealButtonPlacement::Awake() {
  reportUnsetReferences(*this, {"button", "hint", "controls"});
  Place();
}

void HealButtonPlacement::Update() {
  // The settings change the controls' canvas at once, also over a paused level.
  if (controls && (controls->size != placedSize_ || controls->mirrored != placedMirrored_)) Place();
}

void HealButtonPlacement::Place() {
  if (!button || !hint || !controls) return;
  // Recorded before the layout lookup, so a layout without this control does not make Update call
  // Place again each frame.
  placedSize_ = controls->size;
  placedMirrored_ = controls->mirrored;
  const TouchControlSpec& spec = healControlSpec();
  const TouchLayout layout = TouchLayoutStore::placedLayout(scene().engine());
  auto it = layout.places.find(spec.name);
  if (it == layout.places.end()) return;
  const TouchControlPlace& place = it->second;
  Vec2 centre = place.centre;
  // The centre is a share of the width: 0.9 mirrors to 0.1.
  if (placedMirrored_) centre.x = 1 - centre.x;
  const float side = spec.size * place.scale * placedSize_;
  RectTransform& rect = *button->get<RectTransform>();
  rect.at(centre, {}, {side, side});
  rect.pivot = {0.5f, 0.5f};
  if (auto* round = button->get<Image>()) round->cornerRadius = side / 2;
  if (SceneObject* icon = button->findChild("Icon"))
    icon->get<RectTransform>()->sizeDelta = {side * 0.6f, side * 0.6f};
  const bool onLeft = centre.x < 0.5f;
  RectTransform& beside = *hint->get<RectTransform>();
  // The pivot puts the hint's near edge at the offset: a button 100 wide on the left gives 60, a
  // gap of 10 past its edge at 50.
  beside.at(centre, {(onLeft ? 1.0f : -1.0f) * (side / 2 + 10), 0}, beside.sizeDelta);
  beside.pivot = {onLeft ? 0.0f : 1.0f, 0.5f};
}

}  // namespace wb
