/*
 * Turns an object's members into named entries whose functions read and write the members in
 * place. The entries hold references, so a Reflection must not be used after the object it
 * describes is gone. Plain values get a getter and a setter that checks the kind, references get
 * an object and a component getter, and operations get one of two callables. Lookups scan the
 * entries in the order they were registered.
 */
#include "platform/runtime/Reflection.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <utility>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/SceneObject.h"

namespace wb {

// Quotes set the text "true" apart from the bool true; quotes inside a text are not escaped.
// Doubles keep six significant digits, so 1234567.0 prints as 1.23457e+06.
std::string formatFieldValue(const FieldValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", *d);
    return buf;
  }
  return "\"" + std::get<std::string>(v) + "\"";
}

std::string elementName(const std::string& name, std::size_t i) {
  return name + "[" + std::to_string(i) + "]";
}

namespace {

// A bool or a text gives nullopt, which is how the numeric setters below refuse them.
std::optional<double> asNumber(const FieldValue& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v)) return *d;
  return std::nullopt;
}

// The pointers lead to the caller's own member, so the entries stay valid after the temporary list
// is gone.
void addElements(Reflection& r, const std::string& name,
                 std::initializer_list<std::pair<const char*, float*>> elements) {
  for (const auto& [suffix, v] : elements) r.field(name + suffix, *v);
}

}  // namespace

void Reflection::field(std::string name, int& v) {
  fields_.push_back({std::move(name),
                     [&v] { return FieldValue{static_cast<std::int64_t>(v)}; },
                     [&v](const FieldValue& nv) {
                       auto n = asNumber(nv);
                       // 3.0 is accepted and 2.5 refused; NaN fails the floor comparison and
                       // infinity the range test. The checks come before the cast because
                       // converting an out-of-range double to int is undefined. A refused value
                       // leaves the member unchanged.
                       if (!n || *n != std::floor(*n) || *n < std::numeric_limits<int>::min() ||
                           *n > std::numeric_limits<int>::max())
                         return false;
                       v = static_cast<int>(*n);
                       return true;
                     },
                     {},
                     {}});
}

void Reflection::field(std::string name, float& v) {
  fields_.push_back({std::move(name),
                     [&v] { return FieldValue{static_cast<double>(v)}; },
                     [&v](const FieldValue& nv) {
                       auto n = asNumber(nv);
                       // Past a float's range the conversion is undefined, not infinite.
                       if (!n || std::fabs(*n) > std::numeric_limits<float>::max()) return false;
                       v = static_cast<float>(*n);
                       return true;
                     },
                     {},
                     {}});
}

void Reflection::field(std::string name, double& v) {
  fields_.push_back({std::move(name),
                     [&v] { return FieldValue{v}; },
                     [&v](const FieldValue& nv) {
                       // An integer is accepted here too, widened to double.
                       auto n = asNumber(nv);
                       if (!n) return false;
                       v = *n;
                       return true;
                     },
                     {},
                     {}});
}

void Reflection::field(std::string name, bool& v) {
  fields_.push_back({std::move(name),
                     [&v] { return FieldValue{v}; },
                     [&v](const FieldValue& nv) {
                       // Only a real bool will do: the number 1 is refused.
                       auto* b = std::get_if<bool>(&nv);
                       if (!b) return false;
                       v = *b;
                       return true;
                     },
                     {},
                     {}});
}

void Reflection::field(std::string name, std::string& v) {
  fields_.push_back({std::move(name),
                     [&v] { return FieldValue{v}; },
                     [&v](const FieldValue& nv) {
                       auto* s = std::get_if<std::string>(&nv);
                       if (!s) return false;
                       v = *s;
                       return true;
                     },
                     {},
                     {}});
}

// Only the elements are registered, so a lookup of the bare name finds nothing.
void Reflection::field(const std::string& name, Vec2& v) {
  addElements(*this, name, {{".x", &v.x}, {".y", &v.y}});
}

void Reflection::field(const std::string& name, Vec3& v) {
  addElements(*this, name, {{".x", &v.x}, {".y", &v.y}, {".z", &v.z}});
}

void Reflection::field(const std::string& name, Quat& v) {
  addElements(*this, name, {{".x", &v.x}, {".y", &v.y}, {".z", &v.z}, {".w", &v.w}});
}

// The pointer is read at each call, so later assignments are seen. The component getter returns
// null instead of being left empty, so it can be called on an object reference too.
void Reflection::ref(std::string name, SceneObject*& p) {
  fields_.push_back(
      {std::move(name), {}, {}, [&p] { return p; }, []() -> Component* { return nullptr; }});
}

void Reflection::addRef(std::string name, std::function<Component*()> component) {
  // The lambda keeps its own copy of `component`, since the original is moved into the entry
  // below. A null component gives a null object, yet the entry still counts as a reference.
  auto object = [component]() -> SceneObject* {
    Component* c = component();
    return c ? &c->object() : nullptr;
  };
  fields_.push_back({std::move(name), {}, {}, std::move(object), std::move(component)});
}

void Reflection::op(std::string name, std::function<void()> f) {
  ops_.push_back({std::move(name), std::move(f), {}});
}

// `call` stays empty for this kind, so whoever runs an operation must test which of the two is
// set.
void Reflection::opText(std::string name, std::function<void(const std::string&)> f) {
  ops_.push_back({std::move(name), {}, std::move(f)});
}

// The first match wins if a name was registered twice. The result points into the vector, so
// registering another field may invalidate it.
const FieldEntry* Reflection::findField(const std::string& name) const {
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const OperationEntry* Reflection::findOp(const std::string& name) const {
  for (const auto& o : ops_)
    if (o.name == name) return &o;
  return nullptr;
}

}  // namespace wb
