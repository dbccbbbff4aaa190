#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

class Scene;

// A view into the scene. Perspective with a vertical field of view in degrees, or
// orthographic with a half-height of `orthographicSize` world units. The main camera is the
// one the window draws.
class Camera : public Component {
 public:
  float fieldOfView = 60;
  bool orthographic = false;
  float orthographicSize = 5;
  float nearClip = 0.1f;
  float farClip = 500;
  bool isMain = true;
  int depth = 0;  // higher draws later
  Color clearColor = Color::rgb(120, 170, 220);

  // The camera the window draws: among the active, enabled cameras marked main, the one with
  // the highest depth (the first of equals); nullptr when there is none.
  static Camera* main(const Scene& scene);

  std::optional<FieldValue> property(std::string_view name) const override {
    if (name == "fieldOfView") return static_cast<double>(fieldOfView);
    if (name == "orthographicSize") return static_cast<double>(orthographicSize);
    return std::nullopt;
  }
  bool setProperty(std::string_view name, const FieldValue& v) override {
    const double* d = std::get_if<double>(&v);
    auto* i = std::get_if<std::int64_t>(&v);
    if (!d && !i) return false;
    float f = d ? static_cast<float>(*d) : static_cast<float>(*i);
    if (name == "fieldOfView")
      fieldOfView = f;
    else if (name == "orthographicSize")
      orthographicSize = f;
    else
      return false;
    return true;
  }
};

}  // namespace wb
