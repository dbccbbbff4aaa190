#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace wb {
namespace {

// The object's rectangle in screen pixels inside its parent's. Mirrored, it lies as far from
// the parent's right edge as it would from its left; done at every level, the whole tree flips.
Rect placeIn(const SceneObject& obj, const Rect& parentRect, float scale, bool mirrored) {
  auto* rt = obj.get<RectTransform>();
  if (!rt) return parentRect;
  Rect ref{parentRect.x / scale, parentRect.y / scale, parentRect.w / scale, parentRect.h / scale};
  Rect r = rt->layout(ref);
  Rect px{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
  if (mirrored) px.x = 2 * parentRect.x + parentRect.w - px.x - px.w;
  return px;
}

void layoutTree(SceneObject& obj, const Rect& parentRect, Canvas* canvas, float scale,
                std::vector<UiElement>& out) {
  if (!obj.activeInHierarchy()) return;
  Rect rect = placeIn(obj, parentRect, scale, canvas->mirrored);
  out.push_back({&obj, canvas, rect, scale});
  for (const auto& ch : obj.children()) layoutTree(*ch, rect, canvas, scale, out);
}

// Enabled canvases in draw order.
std::vector<Canvas*> drawOrder(const Scene& scene) {
  std::vector<Canvas*> canvases;
  canvases.reserve(8);  // a scene has a handful: one allocation a hit test
  scene.forEach<Canvas>([&](Canvas* c) {
    if (c->enabled()) canvases.push_back(c);
  });
  // Stable, as scene order breaks ties; an insertion sort needs no buffer for a handful.
  for (std::size_t i = 1; i < canvases.size(); ++i)
    for (std::size_t j = i; j > 0 && canvases[j]->sortOrder < canvases[j - 1]->sortOrder; --j)
      std::swap(canvases[j], canvases[j - 1]);
  return canvases;
}

// The object's first image and first label decide; one pass over its components finds both.
bool takesPointer(const SceneObject& obj) {
  const Image* img = nullptr;
  const TextLabel* txt = nullptr;
  for (const auto& c : obj.components()) {
    if (!img) img = componentAs<Image>(*c);
    if (!txt) txt = componentAs<TextLabel>(*c);
  }
  return (img && img->raycastTarget && img->enabled()) ||
         (txt && txt->raycastTarget && txt->enabled());
}

}  // namespace

std::vector<UiElement> UiLayout::layout(const Scene& scene, Vec2 screen) {
  std::vector<UiElement> out;
  for (Canvas* c : drawOrder(scene)) {
    Rect screenRect{0, 0, screen.x, screen.y};
    layoutTree(c->object(), screenRect, c, c->scaleFor(screen), out);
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
  // The layout's draw order backwards, stopping at the first target: later canvases first,
  // and in a tree the children, last first, before their parent.
  struct Walk {
    Vec2 point;
    float scale;
    bool mirrored;
    SceneObject* top(SceneObject& obj, const Rect& parentRect) const {
      if (!obj.activeInHierarchy()) return nullptr;
      const auto& children = obj.children();
      // Most leaves are labels and icons that take no pointer: their rectangle is never needed.
      if (children.empty() && !takesPointer(obj)) return nullptr;
      Rect rect = placeIn(obj, parentRect, scale, mirrored);
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (SceneObject* hit = top(**it, rect)) return hit;
      return rect.contains(point) && takesPointer(obj) ? &obj : nullptr;
    }
  };
  std::vector<Canvas*> canvases = drawOrder(scene);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Walk walk{point, (*it)->scaleFor(screen), (*it)->mirrored};
    if (SceneObject* hit = walk.top((*it)->object(), Rect{0, 0, screen.x, screen.y}))
      return {hit, handlerOf(*hit)};
  }
  return {};
}

std::optional<Rect> UiLayout::rectOf(const SceneObject& object, Vec2 screen) {
  for (const UiElement& e : layout(object.scene(), screen))
    if (e.object == &object) return e.rect;
  return std::nullopt;
}

}  // namespace wb
