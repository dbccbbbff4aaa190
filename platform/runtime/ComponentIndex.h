#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Component.h"

namespace wb {

class Component;
class SceneObject;

// A scene's components by kind, behind Scene::findAll and findFirst, so the lookups a frame
// makes (the enemy count, the main camera, the canvases) stop walking the whole tree. Each kind
// that has been asked for keeps its components in tree order, inactive objects included (the
// caller filters by its owner's activity). A list goes stale when a component of its kind is
// attached or a subtree holding one is moved, and is rebuilt by one walk at the next ask;
// components of a removed subtree just leave their lists. A kind is named by its cast
// function, so two names for one cast share a list and stay correct.
class ComponentIndex {
 public:
  struct Item {
    void* component;  // the cast result, a T* for the kind's T
    const SceneObject* owner;
  };
  using Cast = void* (*)(Component&);
  template <class T>
  static void* castTo(Component& c) {
    return componentAs<T>(c);
  }
  using Roots = std::vector<std::unique_ptr<SceneObject>>;

  // The kind's components in tree order; valid until the next change to the index.
  template <class T>
  const std::vector<Item>& items(const Roots& roots) {
    return items(&castTo<T>, std::is_final_v<T>, roots);
  }
  const std::vector<Item>& items(Cast cast, bool exact, const Roots& roots);

  void attached(Component& component);
  void subtreeMoved(const SceneObject& root);
  // Call while the subtree's components are still alive.
  void subtreeRemoved(const SceneObject& root);
  void clear() {
    kinds_.clear();
    matches_.clear();
  }

 private:
  struct Kind {
    Cast cast;
    bool exact;  // a final type: its cast is one comparison, cheaper than any memo
    std::vector<Item> items;
    bool stale = true;
  };
  enum class Match : std::int8_t { Unknown, Yes, No };
  using Matches = std::vector<Match>;  // by kind, for one component type

  // Whether a component is of kind `k`, learnt once per component type and kind: a spawned
  // enemy attaches dozens of components, and a cast to every kind for each adds up.
  Matches& matchesOf(const Component& c);
  bool isOfKind(Component& c, std::size_t k, Matches& m);
  bool isOfKind(Component& c, std::size_t k);
  bool holdsKind(const SceneObject& root, std::size_t k);
  void collect(const SceneObject& o, std::size_t k);

  std::vector<Kind> kinds_;
  std::unordered_map<const std::type_info*, Matches> matches_;
};

}  // namespace wb
