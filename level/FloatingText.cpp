/*
 * Gives a score popup its label and its end: enabling it schedules the object's removal after the
 * first clip and finds the label that SetText needs.
 */
#include "level/FloatingText.h"

#include "foundation/SceneChecks.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/TextLabel.h"

namespace wb {

void FloatingText::reflect(Reflection& r) {
  WB_REF(r, animator);
  WB_REF(r, damageText);
  WB_OP_TEXT(r, SetText);
}

void FloatingText::Awake() {
  // The label is the one beside the animator, taken when the popup shows.
  reportUnsetReferences(*this, {"damageText"});
}

void FloatingText::OnEnable() {
  if (!animator) return;
  std::vector<AnimationClip> clips = animator->clipsOnLayer(0);
  log().line("Start");
  log().line(std::to_string(clips.size()));
  if (clips.empty())
    log().line("FloatingText on \"" + object().name() + "\": no clip on layer 0, never removed");
  else
    scene().destroy(object(), clips.front().length);
  damageText = animator->object().get<TextLabel>();
}

void FloatingText::SetText(const std::string& text) {
  // Text that arrives before OnEnable has found the label is dropped unless damageText was already
  // set, so the popup has to be enabled first.
  if (damageText) damageText->text = text;
}

}  // namespace wb
