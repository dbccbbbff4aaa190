/*
 * Runs a timed drive from the stored choice of vehicle and level to the hand-over of its result.
 * Start picks and places the vehicle, Update keeps this object on it, and the button handlers
 * freeze or restore game time. A run ends through endRun, which stores the outcome and loads the
 * results scene, or is left through restart and Menu, which wait behind the loading object first.
 * Each of these ways sets `ended_`, which the finish line and the countdown check before acting.
 */
#include "vehiclerun/GamePlayScript.h"

#include <cmath>
#include <string>

#include "foundation/SceneChecks.h"
#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/AppServices.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/store/SaturatingAdd.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTransaction.h"
#include "platform/ui/TextLabel.h"
#include "vehiclerun/RunCountdown.h"

namespace wb {
namespace {

// A completed run hands over this fixed amount; the `earning` field plays no part in it.
constexpr int kCompletionEarning = 150;
constexpr double kLeaveWait = 2;
constexpr float kResetLift = 3;

}  // namespace

// With 5 entries a stored 3 gives 2, while 0 or 6 gives 0. An empty list gives 0 too, so callers
// must still check the index against the list's size.
int GamePlayScript::indexFromStored(int stored, int count) {
  return stored >= 1 && stored <= count ? stored - 1 : 0;
}

std::string GamePlayScript::timeLabelFor(float seconds) {
  return " " + std::to_string(static_cast<long long>(std::trunc(seconds))) + " Sec";
}

void GamePlayScript::reflect(Reflection& r) {
  WB_REF(r, pauseMenu);
  WB_REF(r, Vehicle);
  WB_REF(r, target);
  WB_REF(r, CameraTarget);
  WB_FIELD(r, isPause);
  WB_FIELD(r, gameOver);
  WB_FIELD(r, cameraPosition);
  WB_FIELD(r, startPosition);
  WB_FIELD(r, endPosition);
  WB_FIELD(r, mytime);
  WB_FIELD(r, timeBarValue);
  WB_FIELD(r, totalTime);
  WB_FIELD(r, earning);
  WB_REF(r, timeRemaning);
  WB_FIELD(r, isLevelSeven);
  WB_REF(r, Loading);
  WB_REFS(r, Spawnpoints);
  WB_REF(r, loaderspawnobj);
  WB_REF(r, Loader);
  WB_REFS(r, BicycleList);
  WB_FIELD(r, levelpref);
  WB_FIELD(r, istart);
  WB_FIELD(r, checktime);
  WB_REF(r, skipintrobtn);
  WB_REF(r, scoreshow);
  WB_FIELD(r, scoress);
  WB_REF(r, totalpoints);
  WB_REF(r, controllerButtonsPanel);
  WB_REF(r, ObjectiveDialog);
  WB_REF(r, clock);

  WB_OP(r, PauseButton);
  WB_OP(r, resumeFunction);
  WB_OP(r, restart);
  WB_OP(r, Menu);
  WB_OP(r, skipLevelButtonClick);
  WB_OP(r, skipLevelyesButton);
  WB_OP(r, skipLevelNoButton);
  WB_OP(r, OkObjectiveDialog);
  WB_OP(r, objectiveokbutton);
  WB_OP(r, ResetCar1);
  WB_OP(r, SettingTootgle);
  WB_OP(r, LevelComplete);
}

void GamePlayScript::Awake() {
  instance.set(this);
  // `target` and `Loader` are named here because Start fills them; being empty in Awake is normal
  // for them.
  reportUnsetReferences(*this, {"target", "Loader"});
  setActiveIfSet(controllerButtonsPanel, true);
}

int GamePlayScript::vehicleIndex() {
  const int stored = storedInt(store(), log(), keys::kVehicle);
  const int count = static_cast<int>(BicycleList.size());
  const int index = indexFromStored(stored, count);
  // A fallback shows as a mismatch: stored 9 with 5 vehicles gives index 0, and 0 + 1 is not 9. A
  // stored 1 with an empty list matches, so Start reports that case itself.
  if (index + 1 != stored)
    log().line("GamePlayScript: \"Vehicle\" " + std::to_string(stored) + " is outside 1.." +
               std::to_string(count) + "; driving vehicle 1");
  return index;
}

void GamePlayScript::Start() {
  istart = true;
  const int v = vehicleIndex();
  SceneObject* chosen =
      v < static_cast<int>(BicycleList.size()) ? BicycleList[static_cast<std::size_t>(v)] : nullptr;
  if (!chosen) log().line("GamePlayScript: BicycleList has no vehicle to drive");
  target = chosen;
  levelpref = storedInt(store(), log(), keys::kLevel);
  engine().app().setScreenSleep(AppServices::ScreenSleep::Never);
  Loader = chosen;
  setActiveIfSet(Loader, true);

  // The list is rebuilt from the children, so their order under `loaderspawnobj` decides which
  // level each start point belongs to.
  Spawnpoints.clear();
  if (loaderspawnobj)
    for (const auto& child : loaderspawnobj->children()) Spawnpoints.push_back(child.get());

  const int stored = storedInt(store(), log(), keys::kLevel);
  const int count = static_cast<int>(Spawnpoints.size());
  const int level = indexFromStored(stored, count);
  if (level + 1 != stored)
    log().line("GamePlayScript: \"Level\" " + std::to_string(stored) + " is outside 1.." +
               std::to_string(count) + "; starting at level 1");
  // Without start points `level` is 0 and `count` is 0, and the vehicle keeps the pose it has in
  // the scene.
  if (Loader && level < count) {
    SceneObject* spawn = Spawnpoints[static_cast<std::size_t>(level)];
    SceneObject* pose = spawn->child(0);
    if (!pose) {
      log().line("GamePlayScript: start point \"" + spawn->name() +
                 "\" has no child with its pose; using the start point itself");
      pose = spawn;
    }
    Loader->setPosition(pose->position());
    Loader->setRotation(pose->rotation());
  }

  if (timeRemaning) timeRemaning->text = timeLabelFor(mytime);
  if (totalpoints) totalpoints->text = "/" + std::to_string(scoress);
  cameraPosition = 1;
}

// Only the position is copied, so the vehicle's rolling and turning do not reach objects that hang
// under this one.
void GamePlayScript::Update() {
  if (target) object().setPosition(target->position());
}

void GamePlayScript::playClickSound() {
  playOnOwnSource(*this, click);
}

void GamePlayScript::PauseButton() {
  playClickSound();
  isPause = true;
  engine().setTimeScale(0);
  setActiveIfSet(pauseMenu, true);
}

void GamePlayScript::resumeFunction() {
  isPause = false;
  setActiveIfSet(pauseMenu, false);
  engine().setTimeScale(1);
}

// Freezes the game while the player decides. The yes and no handlers both set the time scale back
// to 1.
void GamePlayScript::skipLevelButtonClick() {
  playClickSound();
  engine().setTimeScale(0);
}

void GamePlayScript::skipLevelNoButton() {
  engine().setTimeScale(1);
  resumeFunction();
}

void GamePlayScript::skipLevelyesButton() {
  engine().setTimeScale(1);
  endRun(outcome::kLevelSkipped);
}

void GamePlayScript::OkObjectiveDialog() {
  istart = true;
  setActiveIfSet(ObjectiveDialog, false);
}

// Ends the freeze that RunCountdown::Start sets while the dialog shows. The clock also waits for
// the dialog to be hidden, which OkObjectiveDialog does.
void GamePlayScript::objectiveokbutton() {
  engine().setTimeScale(1);
}

void GamePlayScript::ResetCar1() {
  if (!Loader) {
    log().line("GamePlayScript: ResetCar1 has no vehicle to lift");
    return;
  }
  // This object sits where the vehicle was at the last Update, so the vehicle rises 3 units above
  // that spot and keeps its rotation.
  Loader->setPosition(object().position() + Vec3{0, kResetLift, 0});
}

void GamePlayScript::SettingTootgle() {}

// The outcome is stored before the scene change because RunGameOver reads it in its Start to
// choose the panel and the payout.
void GamePlayScript::endRun(const char* outcomeName) {
  ended_ = true;
  store().setString(keys::kGameOver, outcomeName);
  engine().loadScene(sceneNames::kGameOver);
}

// The transaction object lives until the function returns, so the outcome that endRun stores
// belongs to it as well. Moving endRun out of its scope would split the hand-over.
void GamePlayScript::LevelComplete() {
  // The earning, the time and the outcome are handed over together or not at all.
  StoreTransaction handOver(store());
  store().setInt(keys::kEarning, kCompletionEarning);
  // This is the run's full allowance, since `mytime` is not counted down; the seconds left go in
  // separately below.
  store().setInt(keys::kTime, saturatingTrunc(mytime));
  // Without a clock nothing counted down: the whole time is left.
  store().setInt(keys::kRunTimeLeft,
                 clock ? clock->secondsShown() : RunCountdown::wholeSecondsShown(mytime));
  endRun(outcome::kLevelComplete);
}

// Called by the countdown at zero. The zeros replace whatever an earlier completed run left under
// these keys.
void GamePlayScript::TimeOver() {
  gameOver = true;
  StoreTransaction handOver(store());
  store().setInt(keys::kEarning, 0);
  store().setInt(keys::kTime, 0);
  store().setInt(keys::kRunTimeLeft, 0);
  endRun(outcome::kTimeUp);
}

void GamePlayScript::restart() {
  playClickSound();
  engine().setTimeScale(1);
  setActiveIfSet(Loading, true);
  // Set before the wait, so that neither the finish line nor the countdown can end the run while
  // the loading object shows.
  ended_ = true;
  startRoutine(Wait());
}

void GamePlayScript::Menu() {
  isPause = false;
  playClickSound();
  engine().setTimeScale(1);
  const int v = vehicleIndex();
  if (v < static_cast<int>(BicycleList.size()) && BicycleList[static_cast<std::size_t>(v)]) {
    // A kinematic body is not moved by forces, so the vehicle no longer drives or falls during the
    // wait before the menu.
    if (auto* body = BicycleList[static_cast<std::size_t>(v)]->get<RigidBody>()) {
      // Settings are read when a body is enabled.
      body->isKinematic = true;
      body->setEnabled(false);
      body->setEnabled(true);
    }
  }
  setActiveIfSet(Loading, true);
  ended_ = true;
  startRoutine(menuWait());
}

Routine GamePlayScript::Wait() {
  co_await WaitSeconds{kLeaveWait};
  engine().loadScene(sceneNames::kGamePlay);
}

Routine GamePlayScript::menuWait() {
  co_await WaitSeconds{kLeaveWait};
  engine().loadScene(sceneNames::kMainMenuSpaced);
}

}  // namespace wb
