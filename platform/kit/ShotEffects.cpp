/*
 * Builds each shot effect as a fresh scene object whose destruction is scheduled at creation, so
 * callers have nothing to keep or clean up.
 */
#include "platform/kit/ShotEffects.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Scene.h"

namespace wb {
namespace {

void spawn(Scene& scene, Primitive shape, Vec3 at, Quat rotation, Vec3 scale, Color color,
           double seconds) {
  SceneObject& o = scene.create("ShotEffect");
  o.localPosition = at;
  o.localRotation = rotation;
  o.localScale = scale;
  auto& r = o.add<MeshRenderer>();
  r.primitive = shape;
  r.castShadow = false;
  r.material->color = color;
  r.material->unlit = true;
  scene.destroy(o, seconds);
}

}  // namespace

void spawnTracer(Scene& scene, Vec3 from, Vec3 to) {
  Vec3 path = to - from;
  // A 100 m shot draws only its first 40 m, as a box centred 20 m along. The lower limit also
  // keeps a zero-length path from being normalised.
  float length = std::min(path.length(), 40.0f);
  if (length < 0.5f) return;
  Vec3 dir = path.normalized();
  spawn(scene, Primitive::Box, from + dir * (length * 0.5f), Quat::lookRotation(dir),
        {0.012f, 0.012f, length}, Color{1, 0.9f, 0.6f, 0.7f}, 0.03);
}

void spawnImpact(Scene& scene, Vec3 at, Vec3 normal, bool flesh) {
  Color c = flesh ? Color::rgb(170, 20, 20) : Color::rgb(255, 220, 120);
  float size = flesh ? 0.14f : 0.08f;
  // Lifted 2 cm along the normal so that more of the sphere shows outside the surface.
  spawn(scene, Primitive::Sphere, at + normal * 0.02f, Quat{}, Vec3{1, 1, 1} * size, c,
        flesh ? 0.12 : 0.07);
}

}  // namespace wb
