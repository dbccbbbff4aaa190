#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/runtime/Math.h"

namespace wb {

// Surface look of a mesh: a base colour, an optional procedural texture by name, and named
// 4-component vector properties handed to the shader as uniforms ("_Offset", "_Tiling").
struct Material {
  Color color;
  // "" for plain colour; the window draws "checker", "grid", "stripes", "noise" and "waves"
  // (scrolled by "_QOffset_a2"/"_QOffset_l2") in world metres, scaled by "_Tiling".xy and
  // shifted by "_Offset".xy.
  std::string texture;
  bool unlit = false;
  // A band of this colour round the silhouette of every mesh that has it (alpha 0: none), a
  // couple of pixels wide at any distance and untouched by light and fog, so a figure stands
  // out from whatever is behind it.
  Color outline{0, 0, 0, 0};
  std::map<std::string, std::array<float, 4>> vectors;

  std::array<float, 4> vector(const std::string& name) const {
    auto it = vectors.find(name);
    return it == vectors.end() ? std::array<float, 4>{0, 0, 0, 0} : it->second;
  }
  void setVector(const std::string& name, std::array<float, 4> v) { vectors[name] = v; }
};

}  // namespace wb
