#pragma once

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "bot/BotProfile.h"
#include "platform/kit/NavAgent.h"
#include "platform/runtime/Math.h"

namespace wb {

class BodyPart;
class BotContext;
class EnemyDamage;
class LevelManagerScript;
class SceneObject;
class FpsPlayer;
class NavGrid;
class PlayerControls;
class PlayerMotor;
class WeaponManager;

// The bot's hands in a level: it works the kit's on-screen controls as a thumb would. It
// turns toward the nearest enemy it can see (keeping to the one in its sights) and aims at the
// head, fires when on target, reloads an empty gun, taps HEAL below 50 hit points, and otherwise
// holds its ground, walks to a heal pick-up, or after a while without a target goes after the
// nearest enemy, round the cover on the arena's NavGrid, side-stepping when it bumps into
// something. How fast it reacts, turns and taps and how well it aims is its profile's
// (BotProfile); the drag-to-turn ratio is measured on the first frames.
class CombatPilot {
 public:
  // Forget everything tied to the previous scene; the profile stays.
  void reset();
  void setProfile(const BotProfile& profile) { profile_ = profile; }
  void tick(BotContext& bot, LevelManagerScript& manager);

 private:
  struct Target {
    SceneObject* root = nullptr;
    Vec3 aimPoint;
    bool visible = false;
    float distance = 0;
  };
  bool findRig(BotContext& bot);
  bool calibrate();
  // What an enemy showed at the last look, and when to look again (game seconds).
  struct SightMemo {
    const SceneObject* root = nullptr;
    double due = 0;
    bool head = false;
    bool chest = false;
    bool chestKnown = false;
  };
  std::optional<Target> nearestEnemy(BotContext& bot);
  SceneObject* nearestPickup(BotContext& bot) const;
  // Turns the view toward `point` at most `maxDegrees` this frame; returns the error left.
  Vec2 turnToward(Vec3 point, float maxDegrees, bool level);
  void walk(bool forward, float strafe);
  void handleStuck(float dt);
  void track(const Target& target, float dt);
  // The point the hands aim at: the target's, off by the profile's aim error.
  Vec3 aimedPoint(BotContext& bot, const Target& target, float dt);
  void fight(BotContext& bot, const Target& target, bool mayFire, float dt);
  void tryHeal(BotContext& bot, LevelManagerScript& manager);
  void tryUse(SceneObject& pickup);

  BotProfile profile_;
  float maxTurn_ = 0;  // degrees the view may turn this frame
  FpsPlayer* player_ = nullptr;
  PlayerControls* controls_ = nullptr;
  PlayerMotor* motor_ = nullptr;
  WeaponManager* weapons_ = nullptr;
  const NavGrid* grid_ = nullptr;
  SceneObject* camera_ = nullptr;

  int calibrationStep_ = 0;
  Vec2 calibrationStart_;
  float yawPerPixel_ = 0;    // heading degrees per dragged pixel (signed)
  float pitchPerPixel_ = 0;  // elevation degrees per dragged pixel (signed)
  float forwardSign_ = 0;    // joystick screen-y per unit of forward walk

  bool walking_ = false;
  Vec3 lastPosition_;
  float stuckTime_ = 0;
  float strafeLeft_ = 0;
  float strafeSide_ = 1;
  const SceneObject* target_ = nullptr;
  float sinceSeen_ = 0;
  float unseen_ = 0;   // seconds since an enemy was last in sight
  float lostFor_ = 0;  // seconds since the one in the sights dropped out of sight
  Vec3 lastAim_;
  NavAgent nav_;
  bool fireDown_ = false;
  float sinceTap_ = 0;
  Vec3 targetAt_;
  Vec3 targetVelocity_;
  float aimAge_ = 0;
  float aimErrorDegrees_ = 0;  // the aim error of the moment, and its direction
  float aimErrorTurn_ = 0;
  bool usePressed_ = false;
  SceneObject* pickupGoal_ = nullptr;
  float pickupTime_ = 0;
  std::set<const SceneObject*> givenUp_;
  std::vector<SightMemo> sight_;  // the enemies of the last frame
  // Scratch of nearestEnemy(), kept for its storage: this frame's looks and each enemy's head.
  std::vector<SightMemo> seen_;
  std::vector<std::pair<const EnemyDamage*, const BodyPart*>> heads_;
};

}  // namespace wb
