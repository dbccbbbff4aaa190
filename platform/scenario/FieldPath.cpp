/*
 * Resolves the dotted names a scenario uses for live values, then reads or sets what they name.
 * read and write have the behaviour fill a Reflection, split the path into a registered field and
 * an optional property, and then use the field's own get and set or follow a reference to its
 * object and hand over to readProperty or writeProperty. Reading reports failure as nullopt with
 * the reason in `error`; writing returns the reason itself, with "" for success.
 */
#include "platform/scenario/FieldPath.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SceneObject.h"
#include "platform/scenario/Comparison.h"

namespace wb {
namespace {

// A field path split into the registered field and the property after it ("" for none).
struct Target {
  // Found in the Reflection given to split, so the callers keep that object alive for as long as
  // they use the Target. Null means no part of the path is registered.
  const FieldEntry* field = nullptr;
  std::string property;
};

Target split(const Reflection& r, const std::string& path) {
  // The full path goes first because a registered name may itself contain a dot, such as
  // "enemies.count". After that the cuts go from left to right and the shortest registered prefix
  // wins: "enemies[2].value" gives the field "enemies[2]" and the property "value".
  if (const FieldEntry* f = r.findField(path)) return {f, ""};
  for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1))
    if (const FieldEntry* f = r.findField(path.substr(0, dot))) return {f, path.substr(dot + 1)};
  return {};
}

std::string unknownField(const Behaviour& b, const std::string& path) {
  return std::string("no field \"") + path + "\" on " + b.className();
}

// The component that answers `property`: the referred one, the object's others, then the
// descendants depth-first.
Component* owner(SceneObject& object, Component* preferred, const std::string& property) {
  // The preferred component belongs to the starting object, so the recursion passes null for it.
  // Active flags are not consulted, so an inactive child can answer as well.
  if (preferred && preferred->property(property)) return preferred;
  for (const auto& c : object.components())
    if (c->property(property)) return c.get();
  for (const auto& child : object.children())
    if (Component* c = owner(*child, nullptr, property)) return c;
  return nullptr;
}

std::string noProperty(const SceneObject& object, const std::string& property) {
  std::string out = "\"";
  out += object.path();
  out += "\" has no property \"";
  out += property;
  out += "\"";
  return out;
}

// The referred object of a reference field, or why there is none.
SceneObject* referred(const Behaviour& b, const FieldEntry& f, std::string& error) {
  SceneObject* o = f.object();
  if (!o) error = std::string(b.className()) + "." + f.name + " is not set (null)";
  return o;
}

}  // namespace

std::optional<FieldValue> FieldPath::readProperty(SceneObject& object, Component* component,
                                                  const std::string& property, std::string& error) {
  // These names are answered before any component is asked, so they hide a widget property of the
  // same name. "enabled" without a component falls through to the lookup below.
  if (property == "active") return object.activeSelf();
  if (property == "activeInHierarchy") return object.activeInHierarchy();
  if (property == "name") return object.name();
  if (property == "path") return object.path();
  if (property == "enabled" && component) return component->enabled();
  if (Component* c = owner(object, component, property)) return c->property(property);
  error = noProperty(object, property);
  return std::nullopt;
}

std::string FieldPath::writeProperty(SceneObject& object, Component* component,
                                     const std::string& property, const std::string& literal) {
  std::string error;
  // Only these two have a setter of their own. "name", "path" and "activeInHierarchy" can be read
  // above, but here they go to the component lookup like any other property.
  if (property == "active" || (property == "enabled" && component)) {
    auto flag = Comparison::flag(literal);
    if (!flag) return property + " wants true or false, got \"" + literal + "\"";
    if (property == "active")
      object.setActive(*flag);
    else
      component->setEnabled(*flag);
    return "";
  }
  Component* c = owner(object, component, property);
  if (!c) return noProperty(object, property);
  // The current value supplies the kind the literal must have. The dereference relies on owner
  // returning only a component that has just answered this property.
  auto value = Comparison::parseLike(*c->property(property), literal, error);
  if (!value) return property + " " + error;
  // A property that can be read may still refuse to be set.
  if (!c->setProperty(property, *value))
    return "property \"" + property + "\" of \"" + object.path() + "\" cannot be set";
  return "";
}

std::optional<FieldValue> FieldPath::read(Behaviour& b, const std::string& path,
                                          std::string& error) {
  Reflection r;
  b.reflect(r);
  Target t = split(r, path);
  if (!t.field) {
    error = unknownField(b, path);
    return std::nullopt;
  }
  if (!t.field->isReference()) {
    // A plain field has nothing behind a dot, so a property after it makes the whole path unknown,
    // as does a field without a getter.
    if (!t.property.empty() || !t.field->get) {
      error = unknownField(b, path);
      return std::nullopt;
    }
    return t.field->get();
  }
  // An unset reference is not an error when named bare: it reads as the text "null", so `expect
  // field CLASS FIELD == null` can check for it. With a property after it, the same null fails
  // below.
  if (t.property.empty()) {
    SceneObject* o = t.field->object();
    return FieldValue{o ? o->path() : std::string("null")};
  }
  SceneObject* o = referred(b, *t.field, error);
  if (!o) return std::nullopt;
  // Passing the component on makes ".enabled" work and gives the referred widget the first say
  // before its siblings and children.
  return readProperty(*o, t.field->component(), t.property, error);
}

std::string FieldPath::write(Behaviour& b, const std::string& path, const std::string& literal) {
  Reflection r;
  b.reflect(r);
  Target t = split(r, path);
  if (!t.field) return unknownField(b, path);
  if (!t.field->isReference()) {
    if (!t.property.empty() || !t.field->get) return unknownField(b, path);
    if (!t.field->set) return std::string(b.className()) + "." + path + " is read-only";
    std::string error;
    // Typed by the current value, so "2.5" for an int field stops here with "wants a whole
    // number".
    auto value = Comparison::parseLike(t.field->get(), literal, error);
    if (!value) return std::string(b.className()) + "." + path + " " + error;
    // The setter can still turn down a value of the right kind.
    if (!t.field->set(*value))
      return std::string(b.className()) + "." + path + " does not take \"" + literal + "\"";
    return "";
  }
  // A bare reference can be read but not assigned, since a literal cannot stand for an object.
  if (t.property.empty())
    return std::string(b.className()) + "." + path +
           " is a reference; name a property such as .active, .text or .value";
  std::string error;
  SceneObject* o = referred(b, *t.field, error);
  if (!o) return error;
  return writeProperty(*o, t.field->component(), t.property, literal);
}

}  // namespace wb
