#include "platform/runtime/ComponentIndex.h"

#include <algorithm>
#include <functional>

#include "platform/runtime/SceneObject.h"

namespace wb {
namespace {

void collect(const SceneObject& o, ComponentIndex::Cast cast,
             std::vector<ComponentIndex::Item>& out) {
  for (const auto& c : o.components())
    if (void* t = cast(*c)) out.push_back({t, &o});
  for (const auto& ch : o.children()) collect(*ch, cast, out);
}

void componentsOf(const SceneObject& o, std::vector<Component*>& out) {
  for (const auto& c : o.components()) out.push_back(c.get());
  for (const auto& ch : o.children()) componentsOf(*ch, out);
}

}  // namespace

const std::vector<ComponentIndex::Item>& ComponentIndex::items(Cast cast, const Roots& roots) {
  auto it =
      std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) { return k.cast == cast; });
  if (it == kinds_.end()) it = kinds_.insert(kinds_.end(), Kind{cast, {}, true});
  Kind& kind = *it;
  if (kind.stale) {
    kind.items.clear();
    for (const auto& r : roots) collect(*r, cast, kind.items);
    kind.stale = false;
  }
  return kind.items;
}

void ComponentIndex::attached(Component& component) {
  for (Kind& k : kinds_)
    if (!k.stale && k.cast(component)) k.stale = true;
}

bool ComponentIndex::holdsKind(const SceneObject& root, Cast cast) {
  for (const auto& c : root.components())
    if (cast(*c)) return true;
  for (const auto& ch : root.children())
    if (holdsKind(*ch, cast)) return true;
  return false;
}

void ComponentIndex::subtreeMoved(const SceneObject& root) {
  for (Kind& k : kinds_)
    if (!k.stale && holdsKind(root, k.cast)) k.stale = true;
}

void ComponentIndex::subtreeRemoved(const SceneObject& root) {
  if (kinds_.empty()) return;
  std::vector<Component*> gone;
  componentsOf(root, gone);
  std::vector<void*> leaving;
  for (Kind& k : kinds_) {
    if (k.stale) continue;
    leaving.clear();
    for (Component* c : gone)
      if (void* t = k.cast(*c)) leaving.push_back(t);
    if (leaving.empty()) continue;
    std::sort(leaving.begin(), leaving.end(), std::less<>());
    std::erase_if(k.items, [&](const Item& i) {
      return std::binary_search(leaving.begin(), leaving.end(), i.component, std::less<>());
    });
  }
}

}  // namespace wb
