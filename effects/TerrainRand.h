#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

// Scatter settings for an object template: how many copies and the random rotation range per
// axis in degrees. Scenes carry it as data; nothing reads it while the game runs.
class TerrainRand : public Behaviour {
 public:
  SceneObject* objectTemplate = nullptr;
  int count = 1000;
  float randomRotationX = 0;
  float randomRotationY = 0;
  float randomRotationZ = 0;

  const char* className() const override { return "TerrainRand"; }
  void reflect(Reflection& r) override {
    WB_REF(r, objectTemplate);
    WB_FIELD(r, count);
    WB_FIELD(r, randomRotationX);
    WB_FIELD(r, randomRotationY);
    WB_FIELD(r, randomRotationZ);
  }
};

}  // namespace wb
