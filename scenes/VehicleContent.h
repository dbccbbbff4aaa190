#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/vehicle/RaycastVehicle.h"

namespace wb {

class KeyValueFile;
class Log;

// One vehicle of the garage as the designer describes it in content/vehicle_run.ini: how it
// looks (body and cabin boxes in metres, width x height x length; the cabin also has an offset
// along the car) and how it drives (mass in kilograms, the rest in VehicleTuning's units).
struct VehicleSpec {
  std::string name = "Vehicle";
  Color color = Color::rgb(200, 60, 50);
  Vec3 body{1.8f, 0.55f, 4.0f};
  Vec3 cabin{1.5f, 0.5f, 1.9f};
  float cabinOffset = -0.3f;
  float mass = 1200;
  enum class Drive { All, Rear, Front } drive = Drive::All;
  VehicleTuning tuning;
};

// A run level: the index of the track point it starts at and the seconds it allows.
struct RunLevel {
  int startPoint = 0;
  float seconds = 60;
};

// The timed run as content/vehicle_run.ini describes it: the road as points on the ground
// (x, z in metres) from the first start to the finish, its width, the levels and the six
// vehicles in shop order. Every value that is missing or malformed keeps its default with a
// message naming the file, the line and the key.
struct VehicleRunContent {
  static constexpr const char* kFileName = "vehicle_run.ini";
  static constexpr int kVehicleCount = 6;

  std::vector<Vec2> track;
  float roadWidth = 12;
  std::vector<RunLevel> levels;
  std::array<VehicleSpec, kVehicleCount> vehicles;

  VehicleRunContent();
  static VehicleRunContent from(const KeyValueFile& file, std::vector<std::string>& errors);
  static VehicleRunContent load(Log& log);
};

}  // namespace wb
