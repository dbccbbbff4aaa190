#pragma once

#include <string>
#include <vector>

#include "platform/kit/AimAssistTuning.h"
#include "platform/kit/EnemyTuning.h"
#include "platform/kit/GunStats.h"

namespace wb {

class Log;
class KeyValueFile;
class TableFile;

// One row of content/kit_weapons.csv: the gun's stats under its name.
struct WeaponTuning : GunStats {
  std::string name;
};

// content/kit_player.ini. Units as on PlayerMotor and PlayerControls.
struct PlayerTuning {
  float hitPoints = 100;
  float walkSpeed = 4;
  float sprintSpeed = 7;
  float jumpSpeed = 5.5f;
  float gravity = 18;
  float mouseSensitivity = 0.12f;
  float touchSensitivity = 0.18f;
  float useReach = 3;
};

// The kit's designer tuning. Each value is checked against its allowed range; a bad or missing
// value gets a message naming the file, line and field, and keeps its default.
class KitTuning {
 public:
  static std::vector<WeaponTuning> defaultWeapons();
  static std::vector<WeaponTuning> weaponsFrom(const TableFile& table,
                                               std::vector<std::string>& errors);
  static EnemyTuning enemyFrom(const KeyValueFile& file, std::vector<std::string>& errors);
  static PlayerTuning playerFrom(const KeyValueFile& file, std::vector<std::string>& errors);
  static AimAssistTuning aimAssistFrom(const KeyValueFile& file, std::vector<std::string>& errors);

  // From content/, messages to the log.
  static std::vector<WeaponTuning> loadWeapons(Log& log);
  static EnemyTuning loadEnemy(Log& log);
  static PlayerTuning loadPlayer(Log& log);
  static AimAssistTuning loadAimAssist(Log& log);
};

}  // namespace wb
