/*
 * Lays designer values from content files over built-in defaults. Each load method hands
 * loadContent a file name, a log phrase, the defaults and the matching From method; that method
 * starts from the defaults, overwrites what the file supplies within range and adds a message to
 * `errors` for each fault. Weapons come from a table matched by row position, the other tunings
 * from key and value files.
 */
#include "platform/kit/KitTuning.h"

#include "platform/content/BoundedValue.h"
#include "platform/content/ContentFile.h"
#include "platform/content/ContentLoad.h"

namespace wb {

// The order here is the row order the weapon file must follow. Values are filled in by position,
// so they must stay in step with the field order of GunStats.
std::vector<WeaponTuning> KitTuning::defaultWeapons() {
  // magazine, reserve, unlimited reserve, rate, damage, spread, range, reload, automatic,
  // pellets, recoil; name
  return {
      {{10, 60, true, 3.5f, 22, 1.2f, 80, 1.2f, false, 1, 1.6f}, "SIDEARM"},
      {{12, 72, false, 4.5f, 28, 0.9f, 90, 1.3f, false, 1, 2.0f}, "PISTOL"},
      {{30, 180, false, 12, 16, 2.6f, 70, 1.7f, true, 1, 0.8f}, "SMG"},
      {{6, 36, false, 1.2f, 14, 5.5f, 35, 2.4f, false, 9, 6.0f}, "SHOTGUN"},
      {{30, 150, false, 9, 26, 1.1f, 150, 2.0f, true, 1, 1.2f}, "RIFLE"},
      {{5, 30, false, 0.9f, 95, 0.1f, 300, 2.8f, false, 1, 7.5f}, "SNIPER"},
      {{100, 300, false, 14, 24, 3.0f, 140, 4.2f, true, 1, 1.0f}, "HEAVY MG"},
  };
}

std::vector<WeaponTuning> KitTuning::weaponsFrom(const TableFile& t,
                                                 std::vector<std::string>& errors) {
  // Starting from the full default list means the result has one entry per built-in gun, whatever
  // the file's row count.
  std::vector<WeaponTuning> out = defaultWeapons();
  const std::string source = "kit_weapons.csv";
  // A missing column is a fault that refuses the file; the cells that are there are still
  // checked, so one pass names every fault.
  t.requireColumns({"name", "magazineSize", "maxReserveAmmo", "fireRate", "damage", "spread",
                    "range", "reloadTime", "automatic", "pellets", "recoil"},
                   errors);
  if (t.rowCount() != out.size())
    errors.push_back(source + ": wants " + std::to_string(out.size()) + " rows (the weapon " +
                     "order), found " + std::to_string(t.rowCount()) +
                     "; missing rows keep their defaults, extra rows are ignored");
  // Covers only rows that both sides have: with 5 rows the last two guns keep their defaults, with
  // 9 the last two rows are not read.
  for (std::size_t row = 0; row < t.rowCount() && row < out.size(); ++row) {
    WeaponTuning& w = out[row];
    // The row's position decides which gun it is, so a new name merely renames it. An empty name
    // keeps the built-in one without a message.
    if (auto name = t.text(row, "name"); name && !name->empty()) w.name = *name;
    boundedCell(t, row, source, {"magazineSize", 1, 500}, w.magazineSize, errors);
    // "unlimited": the gun a player can always fall back on never runs dry.
    if (auto reserve = t.text(row, "maxReserveAmmo")) {
      // Set both ways, so a number in the file also takes the unlimited reserve away from the
      // SIDEARM. With "unlimited", maxReserveAmmo keeps its default number. The match is exact:
      // "Unlimited" would be checked as a number.
      w.unlimitedReserve = *reserve == "unlimited";
      if (!w.unlimitedReserve)
        boundedCell(t, row, source, {"maxReserveAmmo", 0, 5000}, w.maxReserveAmmo, errors);
    }
    boundedCell(t, row, source, {"fireRate", 0.1f, 50}, w.fireRate, errors);
    boundedCell(t, row, source, {"damage", 0, 1000}, w.damage, errors);
    boundedCell(t, row, source, {"spread", 0, 45}, w.spread, errors);
    boundedCell(t, row, source, {"range", 1, 1000}, w.range, errors);
    boundedCell(t, row, source, {"reloadTime", 0, 20}, w.reloadTime, errors);
    boundedCell(t, row, source, {"pellets", 1, 32}, w.pellets, errors);
    boundedCell(t, row, source, {"recoil", 0, 30}, w.recoil, errors);
    // An absent cell or an unknown word leaves the default. Words must be lower case, and the
    // message counts rows from 1, so index 0 is reported as row 1.
    if (auto a = t.text(row, "automatic")) {
      if (*a == "1" || *a == "yes" || *a == "true")
        w.automatic = true;
      else if (*a == "0" || *a == "no" || *a == "false")
        w.automatic = false;
      else
        errors.push_back(source + " row " + std::to_string(row + 1) +
                         ": `automatic` wants yes or no, got \"" + *a + "\"");
    }
  }
  return out;
}

EnemyTuning KitTuning::enemyFrom(const KeyValueFile& f, std::vector<std::string>& errors) {
  EnemyTuning e;
  const std::string s = "kit_enemy.ini";
  // The names and ranges come from EnemyTuning::each; `knob` is a reference, so boundedField
  // writes straight into `e`.
  EnemyTuning::each(e, [&](const Bound& b, auto& knob) { boundedField(f, s, b, knob, errors); });
  return e;
}

PlayerTuning KitTuning::playerFrom(const KeyValueFile& f, std::vector<std::string>& errors) {
  PlayerTuning p;
  const std::string s = "kit_player.ini";
  // These fields are listed by hand: one added to PlayerTuning is not read from the file until it
  // has a line here with its range.
  boundedField(f, s, {"hitPoints", 1, 10000}, p.hitPoints, errors);
  boundedField(f, s, {"walkSpeed", 0, 50}, p.walkSpeed, errors);
  boundedField(f, s, {"sprintSpeed", 0, 80}, p.sprintSpeed, errors);
  boundedField(f, s, {"jumpSpeed", 0, 50}, p.jumpSpeed, errors);
  boundedField(f, s, {"gravity", 0, 100}, p.gravity, errors);
  boundedField(f, s, {"mouseSensitivity", 0, 10}, p.mouseSensitivity, errors);
  boundedField(f, s, {"touchSensitivity", 0, 10}, p.touchSensitivity, errors);
  boundedField(f, s, {"useReach", 0.5f, 20}, p.useReach, errors);
  return p;
}

AimAssistTuning KitTuning::aimAssistFrom(const KeyValueFile& f, std::vector<std::string>& errors) {
  AimAssistTuning a;
  const std::string s = "kit_aim_assist.ini";
  AimAssistTuning::each(a,
                        [&](const Bound& b, auto& knob) { boundedField(f, s, b, knob, errors); });
  // Each value can be within its own range and the pair still be the wrong way round, as with 5
  // and 3, so this waits until both are read. Equal values pass. It only reports; the values are
  // returned as they stand.
  if (a.minDegrees > a.maxDegrees)
    errors.push_back(f.where("minDegrees") + " = " + shownNumber(a.minDegrees) +
                     " is above maxDegrees = " + shownNumber(a.maxDegrees));
  return a;
}

// defaultWeapons() is passed as the fallback, and the phrase tells the log's reader what the kit
// does then.
std::vector<WeaponTuning> KitTuning::loadWeapons(Log& log) {
  return loadContent<TableFile>("kit_weapons.csv", log, "the kit keeps its built-in weapons",
                                defaultWeapons(), weaponsFrom);
}

// Here the fallback is a default-built EnemyTuning, so its defaults live in the struct's own
// initialisers.
EnemyTuning KitTuning::loadEnemy(Log& log) {
  return loadContent<KeyValueFile>("kit_enemy.ini", log, "the kit keeps its built-in tuning",
                                   EnemyTuning{}, enemyFrom);
}

PlayerTuning KitTuning::loadPlayer(Log& log) {
  return loadContent<KeyValueFile>("kit_player.ini", log, "the kit keeps its built-in tuning",
                                   PlayerTuning{}, playerFrom);
}

// The check of minDegrees against maxDegrees runs within this load too, as part of aimAssistFrom.
AimAssistTuning KitTuning::loadAimAssist(Log& log) {
  return loadContent<KeyValueFile>("kit_aim_assist.ini", log,
                                   "aim assist keeps its built-in tuning", AimAssistTuning{},
                                   aimAssistFrom);
}

}  // namespace wb
