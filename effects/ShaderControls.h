#pragma once

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

// Scrolls the offset properties of a set of materials by a fixed step per frame (frames, not
// seconds): "_QOffset_a2".y falls by 0.01 and wraps from below -1 to 0, "_QOffset_l2".y rises
// by 0.02 and wraps from above 1 to 0. The other three offsets stay at zero and are written
// only while `direcao` holds and `Offset_cp`.x is above -2. Offsets go to the materials as
// (x, y, 0, 0). Arithmetic is single precision, as the wrap frames depend on it.
class ShaderControls : public Behaviour {
 public:
  std::vector<std::shared_ptr<Material>> Mats;
  bool shaderZero = false;

  const char* className() const override { return "ShaderControls"; }
  void reflect(Reflection& r) override;
  void Start() override;
  void Update() override;

  Vec2 offsetA2() const { return Offset_a2; }
  Vec2 offsetL2() const { return Offset_l2; }

 private:
  Vec2 Offset_cp, Offset_a1, Offset_a2, Offset_l1, Offset_l2, Offset_c;
  float distance = 0;
  bool mudandoDeDirecao = false;
  bool direcao = false;
  int curve = 0;
};

}  // namespace wb
