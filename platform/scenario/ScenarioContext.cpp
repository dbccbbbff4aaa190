/*
 * Looks up behaviours and objects in the engine's scene for scenario commands; a failed lookup
 * returns null and fills error, which a successful one leaves untouched.
 */
#include "platform/scenario/ScenarioContext.h"

#include <cstring>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"

namespace wb {

Behaviour* ScenarioContext::behaviour(const std::string& className, std::string& error) const {
  Behaviour* first = nullptr;
  for (Behaviour* b : engine_.scene().behaviours()) {
    if (!b || className != b->className()) continue;
    if (b->inInstanceSlot()) return b;
    // Kept only as a fallback: a later match held in the instance slot still wins.
    if (!first) first = b;
  }
  if (!first) error = "no behaviour " + className + " in scene \"" + engine_.scene().name() + "\"";
  return first;
}

SceneObject* ScenarioContext::object(const std::string& path, std::string& error) const {
  SceneObject* o = engine_.scene().findPath(path);
  if (!o) error = "no object at \"" + path + "\" in scene \"" + engine_.scene().name() + "\"";
  return o;
}

}  // namespace wb
