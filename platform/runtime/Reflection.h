#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace wb {

class SceneObject;
class Component;
struct Vec2;
struct Vec3;
struct Quat;

// A component type a reference field may point at. The SceneObject test comes first so that
// a header which only declares SceneObject can still register object references: the
// base-class test would need the complete type.
template <class T>
concept ComponentKind = !std::is_same_v<T, SceneObject> && std::is_base_of_v<Component, T>;

// A value the game knows by its name (a sound clip, a sprite): registered as that name, which
// is what a scenario reads and sets.
template <class T>
concept KnownByName = requires(T& v) {
  requires std::same_as<decltype(v.name), std::string>;
};

// The registration macros' argument must be a bare member: anything else (`a.b`, `v[0]`)
// would register a name that is no member's, and stops the build here.
consteval const char* memberName(const char* name) {
  for (const char* c = name; *c; ++c)
    if (!(*c == '_' || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
          (*c >= '0' && *c <= '9')))
      throw "a registration macro takes a bare member name";
  return name;
}

// NAME[i], the name of a list's or an array's element.
std::string elementName(const std::string& name, std::size_t i);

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
//
// A member registers under its own name through the macros below, so the name cannot drift
// from the member: WB_FIELD(r, holdSeconds). The calls with an explicit name are for a name
// that is not the member's own: a private member's trailing underscore, a value inside
// another member (`tuning.engineForce`), names a shop's options give, an operation that
// calls something other than the function of its name.
class Reflection {
 public:
  void field(std::string name, int& v);
  void field(std::string name, float& v);
  void field(std::string name, double& v);
  void field(std::string name, bool& v);
  void field(std::string name, std::string& v);
  // Composite values: one entry per element, NAME.x, NAME.y (.z, .w).
  void field(const std::string& name, Vec2& v);
  void field(const std::string& name, Vec3& v);
  void field(const std::string& name, Quat& v);
  // A fixed array: NAME[0], NAME[1], ...; its size is no field, as it never changes.
  template <class T, std::size_t N>
  void field(const std::string& name, std::array<T, N>& a) {
    for (std::size_t i = 0; i < N; ++i) field(elementName(name, i), a[i]);
  }
  template <KnownByName T>
  void field(std::string name, T& v) {
    field(std::move(name), v.name);
  }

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
    for (std::size_t i = 0; i < list.size(); ++i) ref(elementName(name, i), list[i]);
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

// Inside a behaviour's reflect(Reflection& r): each registers the member named, under its name.
#define WB_FIELD(r, member) (r).field(::wb::memberName(#member), member)
#define WB_REF(r, member) (r).ref(::wb::memberName(#member), member)
#define WB_REFS(r, member) (r).refs(::wb::memberName(#member), member)
// The operation of that name calls the member function of that name; WB_OP_TEXT passes it the
// operation's text.
#define WB_OP(r, function) (r).op(::wb::memberName(#function), [this] { function(); })
#define WB_OP_TEXT(r, function)           \
  (r).opText(::wb::memberName(#function), \
             [this](const std::string& operationText) { function(operationText); })
