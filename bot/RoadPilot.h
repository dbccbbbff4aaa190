#pragma once

#include <cstddef>
#include <vector>

#include "platform/runtime/Math.h"

namespace wb {

class Input;

// Drives a car along a road given as points on the ground, as a person would with the keys:
// it steers toward a point some way ahead on the road (farther at speed), lifts off and
// brakes before sharp bends, and holds W/S/A/D for as long as it wants them. Distances in
// metres, speeds in metres per second, angles in degrees; positions are world positions of
// which x and z count.
class RoadPilot {
 public:
  struct Keys {
    bool throttle = false, brake = false, left = false, right = false;
  };

  void setRoad(std::vector<Vec3> points);
  // The keys for this frame; the pilot remembers how far along the road the car has come.
  Keys drive(Vec3 position, Vec3 forward, float speed);
  static void press(Input& input, const Keys& keys);
  static void releaseAll(Input& input);

  // The signed turn from heading `forward` to the direction toward `aim`: positive right.
  static float headingError(Vec3 position, Vec3 forward, Vec3 aim);
  // The fastest a car takes a bend that turns by `degrees`.
  static float cornerSpeed(float degrees);

  std::size_t segment() const { return segment_; }
  float distanceToEnd(Vec3 position) const;

 private:
  Vec3 pointAhead(Vec3 position, float distance) const;
  float sharpestTurnWithin(Vec3 position, float distance) const;
  void advance(Vec3 position);
  // The car starts wherever its level puts it: on the segment nearest to it.
  void placeOnNearestSegment(Vec3 position);

  std::vector<Vec3> road_;
  std::size_t segment_ = 0;
  bool placed_ = false;
};

}  // namespace wb
