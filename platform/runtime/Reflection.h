#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace wb {

class SceneObject;
class Component;

// A component type a reference field may point at. The SceneObject test comes first so that
// a header which only declares SceneObject can still register object references: the
// base-class test would need the complete type.
template <class T>
concept ComponentKind = !std::is_same_v<T, SceneObject> && std::is_base_of_v<Component, T>;

// A field's value as scenarios and the debug overlay see it.
using FieldValue = std::variant<bool, std::int64_t, double, std::string>;
std::string formatFieldValue(const FieldValue& v);

struct FieldEntry {
  std::string name;
  std::function<FieldValue()> get;             // plain values
  std::function<bool(const FieldValue&)> set;  // false when the value has the wrong kind
  std::function<SceneObject*()> object;        // references: the object referred to
  std::function<Component*()> component;       // references to a component (widget, camera)
  bool isReference() const { return static_cast<bool>(object); }
};

struct OperationEntry {
  std::string name;
  std::function<void()> call;
  std::function<void(const std::string&)> callWithText;  // the one kind that takes a text
};

// The registry of a behaviour's fields and operations under the game's own names. One
// registry serves scenarios, delayed calls by name and the debug overlay.
class Reflection {
 public:
  void field(std::string name, int& v);
  void field(std::string name, float& v);
  void field(std::string name, double& v);
  void field(std::string name, bool& v);
  void field(std::string name, std::string& v);

  void ref(std::string name, SceneObject*& p);
  template <ComponentKind T>
  void ref(std::string name, T*& p) {
    addRef(std::move(name), [&p]() -> Component* { return p; });
  }
  // A list of references: exposed as NAME.count and NAME[i].
  template <class T>
  void refs(std::string name, std::vector<T*>& list) {
    fields_.push_back({name + ".count",
                       [&list] { return FieldValue{static_cast<std::int64_t>(list.size())}; },
                       {},
                       {},
                       {}});
    for (std::size_t i = 0; i < list.size(); ++i)
      ref(name + "[" + std::to_string(i) + "]", list[i]);
  }

  void op(std::string name, std::function<void()> f);
  void opText(std::string name, std::function<void(const std::string&)> f);

  const FieldEntry* findField(const std::string& name) const;
  const OperationEntry* findOp(const std::string& name) const;
  const std::vector<FieldEntry>& fields() const { return fields_; }
  const std::vector<OperationEntry>& ops() const { return ops_; }

 private:
  void addRef(std::string name, std::function<Component*()> component);
  std::vector<FieldEntry> fields_;
  std::vector<OperationEntry> ops_;
};

}  // namespace wb
