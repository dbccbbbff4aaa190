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
    r.ref("objectTemplate", objectTemplate);
    r.field("count", count);
    r.field("randomRotationX", randomRotationX);
    r.field("randomRotationY", randomRotationY);
    r.field("randomRotationZ", randomRotationZ);
  }
};

}  // namespace wb
