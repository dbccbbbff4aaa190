#pragma once

#include <vector>

namespace wb {

class Scene;
class SceneObject;
struct VehicleRunContent;

// The garage and the timed vehicle run: "Main Menu" (the garage's menu, the vehicle shop with
// its showroom and the page of run levels), "Game Play" (the run on its track) and
// "Game Over" (the run's outcome). registerVehicleScenes adds all three.
void buildGarageScene(Scene& scene);
void buildRunScene(Scene& scene);
void buildRunOverScene(Scene& scene);

// The run's world: sun, ground, road, scenery, the finish line and one start point per level
// under `startPoints` (each with the exact pose in its first child). The finish trigger's
// object is `finish`.
struct RunWorld {
  SceneObject* startPoints = nullptr;
  SceneObject* finish = nullptr;
  SceneObject* route = nullptr;  // one child per road point, in driving order
};
RunWorld buildRunWorld(Scene& scene, const VehicleRunContent& content);

}  // namespace wb
