/*
 * Steps two scrolling offsets once per frame and then writes them to each material, so all
 * materials share the same phase.
 */
#include "effects/ShaderControls.h"

namespace wb {
namespace {

std::array<float, 4> asVector(Vec2 v) {
  return {v.x, v.y, 0, 0};
}

}  // namespace

void ShaderControls::reflect(Reflection& r) {
  WB_FIELD(r, Offset_cp);
  WB_FIELD(r, Offset_a1);
  WB_FIELD(r, Offset_a2);
  WB_FIELD(r, Offset_l1);
  WB_FIELD(r, Offset_l2);
  WB_FIELD(r, Offset_c);
  WB_FIELD(r, distance);
  WB_FIELD(r, mudandoDeDirecao);
  WB_FIELD(r, direcao);
  WB_FIELD(r, curve);
  WB_FIELD(r, shaderZero);
}

void ShaderControls::Start() {
  // These replace whatever the scene data loaded into the four fields.
  curve = 0;
  mudandoDeDirecao = false;
  direcao = true;
  distance = 20.0f;
}

void ShaderControls::Update() {
  Offset_a2.y -= 0.01f;
  // Snaps to 0 rather than carrying the overshoot, after about 100 frames.
  if (Offset_a2.y < -1.0f) Offset_a2.y = 0;
  Offset_l2.y += 0.02f;
  if (Offset_l2.y > 1.0f) Offset_l2.y = 0;
  for (const auto& mat : Mats) {
    // An empty slot is skipped, and the rest still update.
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
