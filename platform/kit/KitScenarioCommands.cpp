/*
 * Handlers for text commands that act on the running scene. Each one checks its argument count,
 * parses what it needs, finds the live component to act on and then acts; an empty string means
 * success, any other text says what went wrong. Arguments are parsed before the scene is touched.
 * The two aim commands and `fire` share one AimHold, so an aim that succeeded is renewed before
 * each later shot.
 */
#include "platform/kit/KitScenarioCommands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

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

// The part the last aim command picked. A person keeps the crosshair on a walking enemy, so
// every shot of `fire` first turns the view onto it again while it is still in the scene.
struct AimHold {
  // Only compared with the current scene's address, not read through, so it may outlive the scene
  // it points to.
  const Scene* scene = nullptr;
  BodyPart* part = nullptr;

  // The stored part may have been destroyed since the aim, so its pointer is looked for among the
  // current scene's parts and handed out only when found there. Null means there is nothing to
  // re-aim at.
  BodyPart* live(Scene& current) const {
    if (&current != scene || !part) return nullptr;
    for (BodyPart* p : current.findAll<BodyPart>(true))
      if (p == part) return p;
    return nullptr;
  }
};

// Null means `error` has been filled in, so the caller returns it at once. `what` is the word the
// message uses for the missing component.
template <class T>
T* live(ScenarioContext& ctx, const char* what, std::string& error) {
  T* t = ctx.engine().scene().findFirst<T>();
  if (!t)
    error = std::string("no active ") + what + " in scene \"" + ctx.engine().scene().name() + "\"";
  return t;
}

std::optional<float> numberArg(const std::string& text, const char* what, std::string& error) {
  auto v = Comparison::number(text);
  // Checked before the narrowing below: 1e39 fits a double but lies past the largest float (about
  // 3.4e38), so it is refused like text that is no number.
  if (v && std::fabs(*v) > std::numeric_limits<float>::max()) v.reset();
  if (!v) error = std::string(what) + " wants a number, got \"" + text + "\"";
  return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
}

// The point a person would aim at on a part: the middle of its shape.
Vec3 aimPoint(BodyPart& part) {
  // The collider's centre is local to its object and has to go through the object's placement. A
  // part without a collider is aimed at by its position.
  SceneObject& o = part.object();
  auto* c = o.get<Collider>();
  return c ? o.transformPoint(c->center) : o.position();
}

// For the head, only a part that says it is one will do. For the body, a part named "Torso" wins
// wherever it stands in the list, else the first part that is not a head. Null when the enemy has
// no such part.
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
  // All three are parsed before the test, and a later failure overwrites an earlier message:
  // `player at a b 3` complains about Y.
  auto x = numberArg(a[0], "X", error), y = numberArg(a[1], "Y", error),
       z = numberArg(a[2], "Z", error);
  if (!x || !y || !z) return error;
  auto* motor = live<PlayerMotor>(ctx, "player", error);
  if (!motor) return error;
  motor->teleport({*x, *y, *z});
  return "";
}

// `aim enemy N head|body` picks among live enemies, `aim dead enemy N head|body` among the
// fallen bodies still in the scene.
std::string aimAt(ScenarioContext& ctx, const Args& a, bool dead, AimHold& hold) {
  const char* usage = dead ? "aim dead enemy N head|body" : "aim enemy N head|body";
  if (auto e = ScenarioDriver::checkArgs(a, 2, 2, usage); !e.empty()) return e;
  auto n = Comparison::whole(a[0]);
  if (!n || *n < 0) return std::string(usage) + ": N from 0, got \"" + a[0] + "\"";
  if (a[1] != "head" && a[1] != "body")
    return std::string(usage) + ": head or body, got \"" + a[1] + "\"";
  std::string error;
  auto* motor = live<PlayerMotor>(ctx, "player", error);
  if (!motor) return error;
  // N counts within this filtered list, so numbers shift as enemies fall: with the first of three
  // enemies dead, `aim enemy 0` picks the second.
  std::vector<EnemyDamage*> chosen;
  for (EnemyDamage* e : ctx.engine().scene().findAll<EnemyDamage>())
    if (e->dead() == dead) chosen.push_back(e);
  const char* kind = dead ? "dead" : "live";
  // Also covers an empty list, where even N = 0 is too high.
  if (*n >= static_cast<long long>(chosen.size()))
    return std::string("no ") + kind + " enemy " + a[0] + " (" + std::to_string(chosen.size()) +
           " " + kind + ")";
  BodyPart* part = partOf(*chosen[static_cast<std::size_t>(*n)], a[1] == "head");
  if (!part) return "enemy " + a[0] + " has no " + a[1] + " part";
  motor->lookAt(aimPoint(*part));
  // Set only once the aim has succeeded; a failed aim command leaves the earlier hold in place.
  hold = {&ctx.engine().scene(), part};
  return "";
}

std::string fire(ScenarioContext& ctx, const Args& a, const AimHold& hold) {
  if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "fire N"); !e.empty()) return e;
  auto n = Comparison::whole(a[0]);
  if (!n || *n < 0 || *n > 10000) return "fire wants N from 0 to 10000, got \"" + a[0] + "\"";
  std::string error;
  auto* weapons = live<WeaponManager>(ctx, "weapon manager", error);
  if (!weapons) return error;
  for (long long shot = 0; shot < *n; ++shot) {
    // This test also acts: an empty magazine asks for a reload, without which the wait could not
    // end. The weapon in hand is fetched on each call because it can change while frames run.
    auto ready = [&] {
      Weapon* w = weapons->current();
      if (!w) return false;
      if (w->ammoInMagazine == 0) weapons->reload();
      return w->ready() && w->steady();
    };
    // The limit is for each shot, so `fire 3` may wait up to 30 seconds in all.
    if (!ctx.loop().runUntil(ready, kMaxWaitSeconds)) {
      Weapon* w = weapons->current();
      return "shot " + std::to_string(shot + 1) + " of " + a[0] + ": the weapon in hand " +
             (w ? "(\"" + w->displayName + "\", " + std::to_string(w->ammoInMagazine) +
                      " in the magazine, " + std::to_string(w->reserveAmmo) + " in reserve)"
                : std::string("(none)")) +
             " was not ready within " + std::to_string(static_cast<int>(kMaxWaitSeconds)) + " s";
    }
    // Done after the wait, because the enemy and the view can move while the gun gets ready. With
    // no aim held, or the part gone, the shot goes wherever the view points.
    if (BodyPart* part = hold.live(ctx.engine().scene()); part && weapons->motor)
      weapons->motor->lookAt(aimPoint(*part));
    // Stops at the first shot that fails; the shots before it stay fired.
    if (!weapons->fire()) return "shot " + std::to_string(shot + 1) + " did not leave the gun";
  }
  return "";
}

// `damage player H` takes hit points off as the kit's damage does; `damage player H from X Y Z`
// is a hit from a source at that world position, through the player's damage path.
std::string damagePlayer(ScenarioContext& ctx, const Args& a) {
  const char* usage = "damage player H [from X Y Z]";
  if (auto e = ScenarioDriver::checkArgs(a, 1, 5, usage); !e.empty()) return e;
  // The count check above lets 2 to 4 arguments through, so `damage player 10 from 1 2` is caught
  // here.
  if (a.size() != 1 && (a.size() != 5 || a[1] != "from"))
    return std::string(usage) + ": after H comes \"from X Y Z\" or nothing";
  std::string error;
  auto h = numberArg(a[0], "damage player", error);
  if (!h) return error;
  if (*h < 0) return "damage player wants H >= 0, got \"" + a[0] + "\"";
  auto* player = live<FpsPlayer>(ctx, "player", error);
  if (!player) return error;
  // Without a source there is no direction to give, so the amount goes straight to ApplyDamage.
  if (a.size() == 1) {
    player->ApplyDamage(*h);
    return "";
  }
  auto x = numberArg(a[2], "X", error), y = numberArg(a[3], "Y", error),
       z = numberArg(a[4], "Z", error);
  if (!x || !y || !z) return error;
  DamageInfo hit;
  hit.amount = *h;
  hit.attackerPosition = {*x, *y, *z};
  hit.hitPoint = player->object().position();
  // Points from the attacker to the player: a source at 0 0 0 and a player at 0 0 5 give 0 0 1.
  hit.direction = (hit.hitPoint - hit.attackerPosition).normalized();
  player->receiveDamage(hit);
  return "";
}

std::string killPlayer(ScenarioContext& ctx, const Args& a) {
  if (auto e = ScenarioDriver::checkArgs(a, 0, 0, "kill player"); !e.empty()) return e;
  std::string error;
  auto* player = live<FpsPlayer>(ctx, "player", error);
  if (!player) return error;
  // At least 1, so the call still carries damage when hit points are already at 0 or below; 100
  // left gives 100, 0.4 left gives 1.
  player->ApplyDamage(std::max(1.0f, player->hitPoints));
  return "";
}

}  // namespace

void addKitScenarioCommands(ScenarioDriver& driver) {
  // Captured by value in three of the commands, so the hold lives on after this function returns,
  // for as long as one of them is kept.
  auto hold = std::make_shared<AimHold>();
  driver.addCommand("player at", playerAt);
  driver.addCommand("aim enemy", [hold](ScenarioContext& ctx, const Args& a) {
    return aimAt(ctx, a, false, *hold);
  });
  driver.addCommand("aim dead enemy", [hold](ScenarioContext& ctx, const Args& a) {
    return aimAt(ctx, a, true, *hold);
  });
  driver.addCommand("fire",
                    [hold](ScenarioContext& ctx, const Args& a) { return fire(ctx, a, *hold); });
  driver.addCommand("damage player", damagePlayer);
  driver.addCommand("kill player", killPlayer);
}

}  // namespace wb
