#include "effects/Rotateobject.h"

#include "platform/runtime/Random.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"

namespace wb {

void Rotateobject::turn(float degrees) {
  SceneObject& o = object();
  // About the object's own up axis: the turn applies after its current rotation.
  o.localRotation = (o.localRotation * Quat::angleAxis(degrees, {0, 1, 0})).normalized();
}

void Rotateobject::Start() {
  turn(random().floatRange(0, 360));
}

void Rotateobject::Update() {
  turn(speed * static_cast<float>(time().deltaTime));
}

}  // namespace wb
