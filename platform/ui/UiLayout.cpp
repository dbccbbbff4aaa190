#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace wb {
namespace {

void layoutTree(SceneObject& obj, const Rect& parentRect, Canvas* canvas, float scale,
                std::vector<UiElement>& out) {
  if (!obj.activeInHierarchy()) return;
  Rect rect = parentRect;
  if (auto* rt = obj.get<RectTransform>()) {
    Rect ref{parentRect.x / scale, parentRect.y / scale, parentRect.w / scale,
             parentRect.h / scale};
    Rect r = rt->layout(ref);
    rect = {r.x * scale, r.y * scale, r.w * scale, r.h * scale};
  }
  out.push_back({&obj, canvas, rect, scale});
  for (const auto& ch : obj.children()) layoutTree(*ch, rect, canvas, scale, out);
}

bool takesPointer(const SceneObject& obj) {
  if (auto* img = obj.get<Image>(); img && img->raycastTarget && img->enabled()) return true;
  if (auto* txt = obj.get<TextLabel>(); txt && txt->raycastTarget && txt->enabled()) return true;
  return false;
}

}  // namespace

std::vector<UiElement> UiLayout::layout(const Scene& scene, Vec2 screen) {
  std::vector<Canvas*> canvases = scene.findAll<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<UiElement> out;
  for (Canvas* c : canvases) {
    if (!c->enabled()) continue;
    float scale = c->scaleFor(screen);
    Rect screenRect{0, 0, screen.x, screen.y};
    layoutTree(c->object(), screenRect, c, scale, out);
  }
  return out;
}

Component* UiLayout::handlerOf(SceneObject& object) {
  for (SceneObject* o = &object; o; o = o->parent()) {
    if (auto* b = o->get<Button>(); b && b->enabled()) return b;
    if (auto* s = o->get<Slider>(); s && s->enabled()) return s;
    if (auto* r = o->get<PointerEventRelay>(); r && r->enabled()) return r;
    if (o->get<Canvas>()) break;
  }
  return nullptr;
}

UiHit UiLayout::hitTest(const Scene& scene, Vec2 screen, Vec2 point) {
  std::vector<UiElement> elements = layout(scene, screen);
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->rect.contains(point) || !takesPointer(*it->object)) continue;
    return {it->object, handlerOf(*it->object)};
  }
  return {};
}

std::optional<Rect> UiLayout::rectOf(const SceneObject& object, Vec2 screen) {
  for (const UiElement& e : layout(object.scene(), screen))
    if (e.object == &object) return e.rect;
  return std::nullopt;
}

}  // namespace wb
