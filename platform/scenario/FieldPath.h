#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Reflection.h"

namespace wb {

class Behaviour;
class Component;
class SceneObject;

// What a scenario names after a class: a plain field ("scorecount"), a list size
// ("enemies.count"), a list element ("enemies[0]"), or a property of the object or widget a
// reference field points at ("pausePanel.active", "earningTxt.text", "enemies[2].value").
//
// Properties of a reference: `active` (its own flag), `activeInHierarchy`, `name`, `path`,
// `enabled` (a component reference), and any widget property ("text", "value", "max",
// "interactable"...), looked up on the referred component, then the object's other
// components, then its descendants (a button's caption is its child label). A bare reference
// reads as the path of its object, or "null".
class FieldPath {
 public:
  static std::optional<FieldValue> read(Behaviour& behaviour, const std::string& path,
                                        std::string& error);
  // Sets the field from a literal of its kind; "" on success, otherwise why not.
  static std::string write(Behaviour& behaviour, const std::string& path,
                           const std::string& literal);

  static std::optional<FieldValue> readProperty(SceneObject& object, Component* component,
                                                const std::string& property, std::string& error);
  static std::string writeProperty(SceneObject& object, Component* component,
                                   const std::string& property, const std::string& literal);
};

}  // namespace wb
