/*
 * Keeps one list of matching components for each kind asked for, so repeated lookups need not walk
 * the scene. Lists are filled on demand in depth-first order. Attaching or moving a matching
 * component marks a list stale, while removal edits it in place because the rest keep their order.
 */
#include "platform/runtime/ComponentIndex.h"

#include <algorithm>
#include <functional>

#include "platform/runtime/SceneObject.h"

namespace wb {
namespace {

void componentsOf(const SceneObject& o, std::vector<Component*>& out) {
  for (const auto& c : o.components()) out.push_back(c.get());
  for (const auto& ch : o.children()) componentsOf(*ch, out);
}

}  // namespace

const std::vector<ComponentIndex::Item>& ComponentIndex::items(Cast cast, bool exact,
                                                               const Roots& roots) {
  auto it =
      std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) { return k.cast == cast; });
  // A new kind starts stale, so the block below fills it.
  if (it == kinds_.end()) it = kinds_.insert(kinds_.end(), Kind{cast, exact, {}, true});
  const auto k = static_cast<std::size_t>(it - kinds_.begin());
  if (it->stale) {
    it->items.clear();
    for (const auto& r : roots) collect(*r, k);
    it->stale = false;
  }
  return kinds_[k].items;
}

// Answers are remembered per concrete component type. A row made before later kinds were added is
// lengthened with Unknown entries.
ComponentIndex::Matches& ComponentIndex::matchesOf(const Component& c) {
  Matches& m = matches_[&typeid(c)];
  if (m.size() < kinds_.size()) m.resize(kinds_.size(), Match::Unknown);
  return m;
}

bool ComponentIndex::isOfKind(Component& c, std::size_t k, Matches& m) {
  if (m[k] == Match::Unknown) m[k] = kinds_[k].cast(c) ? Match::Yes : Match::No;
  return m[k] == Match::Yes;
}

bool ComponentIndex::isOfKind(Component& c, std::size_t k) {
  // Exact kinds are cast directly, without the remembered answers.
  return kinds_[k].exact ? kinds_[k].cast(c) != nullptr : isOfKind(c, k, matchesOf(c));
}

void ComponentIndex::collect(const SceneObject& o, std::size_t k) {
  for (const auto& c : o.components())
    if (isOfKind(*c, k)) kinds_[k].items.push_back({kinds_[k].cast(*c), &o});
  for (const auto& ch : o.children()) collect(*ch, k);
}

// The newcomer may belong in the middle of a list, so the list is rebuilt on its next use instead
// of appended to.
void ComponentIndex::attached(Component& component) {
  if (kinds_.empty()) return;
  Matches& m = matchesOf(component);
  for (std::size_t k = 0; k < kinds_.size(); ++k)
    if (!kinds_[k].stale && isOfKind(component, k, m)) kinds_[k].stale = true;
}

bool ComponentIndex::holdsKind(const SceneObject& root, std::size_t k) {
  for (const auto& c : root.components())
    if (isOfKind(*c, k)) return true;
  for (const auto& ch : root.children())
    if (holdsKind(*ch, k)) return true;
  return false;
}

void ComponentIndex::subtreeMoved(const SceneObject& root) {
  for (std::size_t k = 0; k < kinds_.size(); ++k)
    if (!kinds_[k].stale && holdsKind(root, k)) kinds_[k].stale = true;
}

// Must run while the subtree's components are still alive, since it reads their types and casts
// them.
void ComponentIndex::subtreeRemoved(const SceneObject& root) {
  if (kinds_.empty()) return;
  std::vector<Component*> gone;
  componentsOf(root, gone);
  std::vector<Matches*> goneMatches;
  for (Component* c : gone) goneMatches.push_back(&matchesOf(*c));
  std::vector<void*> leaving;
  for (std::size_t k = 0; k < kinds_.size(); ++k) {
    // A stale list is cleared before it is next read, so it needs no edit.
    if (kinds_[k].stale) continue;
    leaving.clear();
    // Items store the cast's result, so the same cast gives the pointers to compare.
    for (std::size_t i = 0; i < gone.size(); ++i)
      if (isOfKind(*gone[i], k, *goneMatches[i])) leaving.push_back(kinds_[k].cast(*gone[i]));
    if (leaving.empty()) continue;
    // Sorted for the binary search below; std::less orders even unrelated pointers, which a plain
    // < does not promise.
    std::sort(leaving.begin(), leaving.end(), std::less<>());
    std::erase_if(kinds_[k].items, [&](const Item& i) {
      return std::binary_search(leaving.begin(), leaving.end(), i.component, std::less<>());
    });
  }
}

}  // namespace wb
