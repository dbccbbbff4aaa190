#include "effects/ShaderControls.h"

namespace wb {
namespace {

std::array<float, 4> asVector(Vec2 v) {
  return {v.x, v.y, 0, 0};
}

}  // namespace

void ShaderControls::reflect(Reflection& r) {
  r.field("Offset_cp.x", Offset_cp.x);
  r.field("Offset_cp.y", Offset_cp.y);
  r.field("Offset_a1.x", Offset_a1.x);
  r.field("Offset_a1.y", Offset_a1.y);
  r.field("Offset_a2.x", Offset_a2.x);
  r.field("Offset_a2.y", Offset_a2.y);
  r.field("Offset_l1.x", Offset_l1.x);
  r.field("Offset_l1.y", Offset_l1.y);
  r.field("Offset_l2.x", Offset_l2.x);
  r.field("Offset_l2.y", Offset_l2.y);
  r.field("Offset_c.x", Offset_c.x);
  r.field("Offset_c.y", Offset_c.y);
  r.field("distance", distance);
  r.field("mudandoDeDirecao", mudandoDeDirecao);
  r.field("direcao", direcao);
  r.field("curve", curve);
  r.field("shaderZero", shaderZero);
}

void ShaderControls::Start() {
  curve = 0;
  mudandoDeDirecao = false;
  direcao = true;
  distance = 20.0f;
}

void ShaderControls::Update() {
  Offset_a2.y -= 0.01f;
  if (Offset_a2.y < -1.0f) Offset_a2.y = 0;
  Offset_l2.y += 0.02f;
  if (Offset_l2.y > 1.0f) Offset_l2.y = 0;
  for (const auto& mat : Mats) {
    if (!mat) continue;
    if (direcao && Offset_cp.x > -2.0f) {
      mat->setVector("_QOffset_cp", asVector(Offset_cp));
      mat->setVector("_QOffset_a1", asVector(Offset_a1));
      mat->setVector("_QOffset_l1", asVector(Offset_l1));
    }
    mat->setVector("_QOffset_a2", asVector(Offset_a2));
    mat->setVector("_QOffset_l2", asVector(Offset_l2));
  }
}

}  // namespace wb
