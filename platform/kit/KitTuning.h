#pragma once

#include <string>
#include <vector>

namespace wb {

class Log;
class KeyValueFile;
class TableFile;

// One row of content/kit_weapons.csv. Units as on Weapon.
struct WeaponTuning {
  std::string name;
  int magazineSize = 12;
  int maxReserveAmmo = 96;
  bool unlimitedReserve = false;  // "unlimited" in the file: reloads never run out
  float fireRate = 4;
  float damage = 20;
  float spread = 1;
  float range = 120;
  float reloadTime = 1.4f;
  bool automatic = false;
  int pellets = 1;
  float recoil = 1.5f;
};

// content/kit_enemy.ini. Units as on EnemyAI.
struct EnemyTuning {
  float hitPoints = 100;
  float accuracy = 0.6f;
  float reactionDelay = 0.6f;
  float reactionPerMetre = 0.02f;
  float spreadPerMetre = 0.3f;
  float spreadPerSpeed = 2;
  float fireStagger = 0.15f;
  float burstPause = 1.1f;
  float walkSpeed = 1.6f;
  float runSpeed = 3.6f;
  float sightRange = 35;
  float fieldOfView = 150;
  float attackRange = 22;
  float shotDamage = 6;
  float fireRate = 3;
  int burstLength = 3;
  float headDamageFactor = 3;
  float limbDamageFactor = 0.6f;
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

  // From content/, messages to the log.
  static std::vector<WeaponTuning> loadWeapons(Log& log);
  static EnemyTuning loadEnemy(Log& log);
  static PlayerTuning loadPlayer(Log& log);
};

}  // namespace wb
