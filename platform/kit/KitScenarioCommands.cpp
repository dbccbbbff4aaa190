#include "platform/kit/KitScenarioCommands.h"

#include <algorithm>

#include "platform/headless/HeadlessLoop.h"
#include "platform/kit/BodyPart.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/PlayerMotor.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "platform/scenario/Comparison.h"
#include "platform/scenario/ScenarioDriver.h"

namespace wb {
namespace {

using Args = ScenarioDriver::Args;

constexpr double kMaxWaitSeconds = 10;  // a gun that is not ready by then never will be

template <class T>
T* live(ScenarioContext& ctx, const char* what, std::string& error) {
  T* t = ctx.engine().scene().findFirst<T>();
  if (!t)
    error = std::string("no active ") + what + " in scene \"" + ctx.engine().scene().name() + "\"";
  return t;
}

std::optional<float> numberArg(const std::string& text, const char* what, std::string& error) {
  auto v = Comparison::number(text);
  if (!v) error = std::string(what) + " wants a number, got \"" + text + "\"";
  return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
}

// The point a person would aim at on a part: the middle of its shape.
Vec3 aimPoint(BodyPart& part) {
  SceneObject& o = part.object();
  auto* c = o.get<Collider>();
  return c ? o.transformPoint(c->center) : o.position();
}

BodyPart* partOf(EnemyDamage& enemy, bool head) {
  BodyPart* fallback = nullptr;
  for (BodyPart* p : enemy.scene().findAll<BodyPart>()) {
    if (p->enemy != &enemy) continue;
    if (head && p->isHead()) return p;
    if (!head && p->object().name() == "Torso") return p;
    if (!head && !p->isHead() && !fallback) fallback = p;
  }
  return fallback;
}

std::string playerAt(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 3, 3, "player at X Y Z"); !e.empty()) return e;
  std::string error;
  auto x = numberArg(a[0], "X", error), y = numberArg(a[1], "Y", error),
       z = numberArg(a[2], "Z", error);
  if (!x || !y || !z) return error;
  auto* motor = live<PlayerMotor>(ctx, "player", error);
  if (!motor) return error;
  motor->teleport({*x, *y, *z});
  return "";
}

std::string aimEnemy(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 2, 2, "aim enemy N head|body"); !e.empty()) return e;
  auto n = Comparison::whole(a[0]);
  if (!n || *n < 0) return "aim enemy wants N from 0, got \"" + a[0] + "\"";
  if (a[1] != "head" && a[1] != "body") return "aim enemy wants head or body, got \"" + a[1] + "\"";
  std::string error;
  auto* motor = live<PlayerMotor>(ctx, "player", error);
  if (!motor) return error;
  std::vector<EnemyDamage*> alive;
  for (EnemyDamage* e : ctx.engine().scene().findAll<EnemyDamage>())
    if (!e->dead()) alive.push_back(e);
  if (*n >= static_cast<long long>(alive.size()))
    return "no live enemy " + a[0] + " (" + std::to_string(alive.size()) + " alive)";
  BodyPart* part = partOf(*alive[*n], a[1] == "head");
  if (!part) return "enemy " + a[0] + " has no " + a[1] + " part";
  motor->lookAt(aimPoint(*part));
  return "";
}

std::string fire(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "fire N"); !e.empty()) return e;
  auto n = Comparison::whole(a[0]);
  if (!n || *n < 0 || *n > 10000) return "fire wants N from 0 to 10000, got \"" + a[0] + "\"";
  std::string error;
  auto* weapons = live<WeaponManager>(ctx, "weapon manager", error);
  if (!weapons) return error;
  for (long long shot = 0; shot < *n; ++shot) {
    auto ready = [&] {
      Weapon* w = weapons->current();
      if (!w) return false;
      if (w->ammoInMagazine == 0) weapons->reload();
      return w->ready() && w->steady();
    };
    if (!ctx.loop().runUntil(ready, kMaxWaitSeconds)) {
      Weapon* w = weapons->current();
      return "shot " + std::to_string(shot + 1) + " of " + a[0] + ": the weapon in hand " +
             (w ? "(\"" + w->displayName + "\", " + std::to_string(w->ammoInMagazine) +
                      " in the magazine, " + std::to_string(w->reserveAmmo) + " in reserve)"
                : std::string("(none)")) +
             " was not ready within " + std::to_string(static_cast<int>(kMaxWaitSeconds)) + " s";
    }
    if (!weapons->fire()) return "shot " + std::to_string(shot + 1) + " did not leave the gun";
  }
  return "";
}

std::string damagePlayer(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "damage player H"); !e.empty()) return e;
  std::string error;
  auto h = numberArg(a[0], "damage player", error);
  if (!h) return error;
  if (*h < 0) return "damage player wants H >= 0, got \"" + a[0] + "\"";
  auto* player = live<FpsPlayer>(ctx, "player", error);
  if (!player) return error;
  player->ApplyDamage(*h);
  return "";
}

std::string killPlayer(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 0, 0, "kill player"); !e.empty()) return e;
  std::string error;
  auto* player = live<FpsPlayer>(ctx, "player", error);
  if (!player) return error;
  player->ApplyDamage(std::max(1.0f, player->hitPoints));
  return "";
}

}  // namespace

void addKitScenarioCommands(ScenarioDriver& driver) {
  driver.addCommand("player at", playerAt);
  driver.addCommand("aim enemy", aimEnemy);
  driver.addCommand("fire", fire);
  driver.addCommand("damage player", damagePlayer);
  driver.addCommand("kill player", killPlayer);
}

}  // namespace wb
