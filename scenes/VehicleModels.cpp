/*
 * Builds a car out of primitives and, as a separate step, adds the physics that lets it drive.
 * build() lays out body, cabin, lamps and wheels around one root and records the suspension tops
 * and wheel objects in a Model. makeDrivable() reads those two arrays back, so it needs a Model
 * that build() has filled. The three height constants below tie the drawn wheels, restHeight() and
 * the suspension together, so a change to one moves all of them.
 */
#include "scenes/VehicleModels.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Scene.h"
#include "platform/vehicle/RaycastVehicle.h"
#include "platform/vehicle/VehicleControls.h"
#include "scenes/Scenery.h"
#include "scenes/VehicleContent.h"

namespace wb::vehiclemodel {
namespace {

constexpr float kConnectionHeight = 0.15f;  // suspension tops, over the origin
constexpr float kBodyBottom = -0.1f;        // the body's underside, under the origin
constexpr float kSag = 0.06f;               // springs settle about this much under the car
const Color kGlass = Color::rgb(28, 38, 52);
const Color kTrim = Color::rgb(38, 38, 42);
const Color kTyre = Color::rgb(24, 24, 26);
const Color kRim = Color::rgb(190, 194, 202);

SceneObject& lamp(Scene& scene, SceneObject& parent, const std::string& name, Vec3 at,
                  Color color) {
  SceneObject& o = prop(scene, parent, name, Primitive::Box, at, {0.32f, 0.12f, 0.05f}, color);
  o.get<MeshRenderer>()->material->unlit = true;
  o.get<MeshRenderer>()->castShadow = false;
  return o;
}

// The wheel object stays unrotated and its cylinders carry the 90 degree turn, so the axle is the
// wheel's own x axis. The parts widen step by step: the rim stands 2 cm out of the tyre on each
// side and the spoke 1 cm further, which keeps both visible.
SceneObject& wheel(Scene& scene, SceneObject& root, const std::string& name, Vec3 at, float r,
                   float width) {
  SceneObject& w = scene.create(name, &root);
  w.localPosition = at;
  const Quat sideways = Quat::angleAxis(90, {0, 0, 1});
  prop(scene, w, "Tyre", Primitive::Cylinder, {}, {2 * r, width * 0.5f, 2 * r}, kTyre, sideways);
  prop(scene, w, "Rim", Primitive::Cylinder, {}, {1.15f * r, width * 0.5f + 0.02f, 1.15f * r}, kRim,
       sideways);
  // A spoke across the rim shows the wheel turning.
  prop(scene, w, "Spoke", Primitive::Box, {}, {width + 0.06f, 0.1f, 1.1f * r}, kTrim);
  return w;
}

}  // namespace

// Mirrors the wheel placement in build(). With radius 0.35 and suspensionRest 0.4 the wheel
// centres lie at 0.15 - 0.4 + 0.06 = -0.19; this returns 0.54, which puts them 0.35, one radius,
// over the ground.
float restHeight(const VehicleSpec& spec) {
  return spec.tuning.wheelRadius + spec.tuning.suspensionRest - kConnectionHeight - kSag;
}

Model build(Scene& scene, SceneObject* parent, const std::string& name, const VehicleSpec& spec) {
  Model m;
  SceneObject& root = scene.create(name, parent);
  m.root = &root;
  const Vec3 b = spec.body;
  const float bodyMid = kBodyBottom + b.y * 0.5f;
  prop(scene, root, "Body", Primitive::Box, {0, bodyMid, 0}, b, spec.color);
  const float cabinMid = kBodyBottom + b.y + spec.cabin.y * 0.5f;
  prop(scene, root, "Cabin", Primitive::Box, {0, cabinMid, spec.cabinOffset}, spec.cabin, kGlass);
  prop(scene, root, "Roof", Primitive::Box,
       {0, kBodyBottom + b.y + spec.cabin.y, spec.cabinOffset - 0.05f},
       {spec.cabin.x + 0.04f, 0.07f, spec.cabin.z * 0.86f}, spec.color);
  for (float end : {1.0f, -1.0f})
    prop(scene, root, end > 0 ? "FrontBumper" : "RearBumper", Primitive::Box,
         {0, kBodyBottom + 0.12f, end * (b.z * 0.5f + 0.06f)}, {b.x + 0.06f, 0.22f, 0.16f}, kTrim);
  const float lampY = kBodyBottom + b.y * 0.7f;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (b.x * 0.5f - 0.3f);
    lamp(scene, root, side < 0 ? "HeadlightL" : "HeadlightR", {x, lampY, b.z * 0.5f + 0.01f},
         Color::rgb(255, 244, 200));
    lamp(scene, root, side < 0 ? "TaillightL" : "TaillightR", {x, lampY, -b.z * 0.5f - 0.01f},
         Color::rgb(220, 30, 30));
  }

  const float r = spec.tuning.wheelRadius;
  const float width = spec.tuning.wheelWidth;
  // The tyre's outer face ends 6 cm outside the body's side, while its edge stays 0.3 inside the
  // body's end.
  const float x = b.x * 0.5f - width * 0.5f + 0.06f;
  const float z = b.z * 0.5f - r - 0.3f;
  // makeDrivable() takes the first two entries as the front axle, so the order here must hold.
  const Vec3 offsets[4] = {{-x, 0, z}, {x, 0, z}, {-x, 0, -z}, {x, 0, -z}};
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (std::size_t i = 0; i < 4; ++i) {
    m.connections[i] = {offsets[i].x, kConnectionHeight, offsets[i].z};
    Vec3 at{offsets[i].x, kConnectionHeight - spec.tuning.suspensionRest + kSag, offsets[i].z};
    m.wheels[i] = &wheel(scene, root, names[i], at, r, width);
  }
  return m;
}

// The vehicle keeps the address of controls, which must therefore outlive it.
RaycastVehicle& makeDrivable(Model& model, const VehicleSpec& spec, VehicleControls& controls) {
  SceneObject& root = *model.root;
  Collider& body = root.add<Collider>();
  body.shape = ColliderShape::Box;
  body.size = spec.body;
  body.center = {0, kBodyBottom + spec.body.y * 0.5f, 0};
  RigidBody& rb = root.add<RigidBody>();
  rb.mass = spec.mass;
  rb.linearDamping = 0.05f;
  rb.angularDamping = 0.4f;
  RaycastVehicle& v = root.add<RaycastVehicle>();
  v.tuning = spec.tuning;
  v.controls = &controls;
  for (std::size_t i = 0; i < 4; ++i) {
    const bool front = i < 2;
    VehicleWheel w;
    w.connection = model.connections[i];
    w.steered = front;
    // With Drive::Rear, wheels 0 and 1 get false and wheels 2 and 3 get true.
    w.driven =
        spec.drive == VehicleSpec::Drive::All ||
        (front ? spec.drive == VehicleSpec::Drive::Front : spec.drive == VehicleSpec::Drive::Rear);
    w.visual = model.wheels[i];
    v.wheels.push_back(w);
  }
  return v;
}

}  // namespace wb::vehiclemodel
