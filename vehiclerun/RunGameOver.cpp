/*
 * Reads the outcome that the run stored, shows the matching panel, pays a completed run into the
 * player's total and fills the labels. Payment happens in Start, before any button can leave the
 * screen. The three buttons share leaveFor, which restores game time and loads the next scene
 * behind the bar.
 */
#include "vehiclerun/RunGameOver.h"

#include "foundation/SceneChecks.h"
#include "foundation/SceneFlow.h"
#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SaturatingAdd.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "vehiclerun/GamePlayScript.h"

namespace wb {

void RunGameOver::reflect(Reflection& r) {
  WB_REF(r, completePanel);
  WB_REF(r, timeUpPanel);
  WB_REF(r, skippedPanel);
  WB_REF(r, earningTxt);
  WB_REF(r, totalEarningTxt);
  WB_REF(r, timeTxt);
  WB_REF(r, levelTxt);
  WB_REF(r, nextLevelButton);
  WB_REF(r, loading);
  WB_REF(r, loadingbar);
  WB_FIELD(r, levelCount);
  WB_FIELD(r, paid);
  WB_OP(r, RunAgain);
  WB_OP(r, NextLevel);
  WB_OP(r, MainMenu);
}

int RunGameOver::payoutFor(const std::string& outcome, int earning) {
  return outcome == outcome::kLevelComplete ? earning : 0;
}

// Counted from 1, with the same fallback as the run itself: a stored level outside 1..`levelCount`
// reads as level 1.
int RunGameOver::level() const {
  return GamePlayScript::indexFromStored(storedInt(store(), log(), keys::kLevel), levelCount) + 1;
}

void RunGameOver::Start() {
  reportUnsetReferences(*this);
  engine().setTimeScale(1);
  // An outcome that matches none of the three names leaves all panels hidden and pays nothing.
  const std::string outcome = store().getString(keys::kGameOver);
  setActiveIfSet(completePanel, outcome == outcome::kLevelComplete);
  setActiveIfSet(timeUpPanel, outcome == outcome::kTimeUp);
  setActiveIfSet(skippedPanel, outcome == outcome::kLevelSkipped);

  const int earned = payoutFor(outcome, storedInt(store(), log(), keys::kEarning));
  const int before = storedInt(store(), log(), keys::kTotalEarning);
  const int money = saturatingAdd(before, earned);
  // The difference, not the earning, since the sum is capped: 2147483600 plus 150 stops at
  // 2147483647, and `paid` is 47.
  paid = money - before;
  if (paid != 0) store().setInt(keys::kTotalEarning, money);

  if (earningTxt) earningTxt->text = " $ " + std::to_string(earned);
  if (totalEarningTxt) totalEarningTxt->text = " $ " + std::to_string(money);
  if (timeTxt)
    timeTxt->text =
        outcome == outcome::kLevelComplete
            ? GamePlayScript::timeLabelFor(float(storedInt(store(), log(), keys::kRunTimeLeft)))
            : " -";
  if (levelTxt) levelTxt->text = "LEVEL " + std::to_string(level());
  setActiveIfSet(nextLevelButton, level() < levelCount);
}

void RunGameOver::leaveFor(const char* scene) {
  playOnOwnSource(*this, click);
  engine().setTimeScale(1);
  setActiveIfSet(loading, true);
  startRoutine(loadWithProgress(*this, scene, loadingbar));
}

void RunGameOver::RunAgain() {
  leaveFor(sceneNames::kGamePlay);
}

void RunGameOver::NextLevel() {
  // Holds the limit even if the handler is called while its button is hidden.
  if (level() >= levelCount) return;
  // Stored before the load, because GamePlayScript::Start picks its start point from this key;
  // from level 2 it writes 3.
  store().setInt(keys::kLevel, level() + 1);
  leaveFor(sceneNames::kGamePlay);
}

void RunGameOver::MainMenu() {
  leaveFor(sceneNames::kMainMenuSpaced);
}

}  // namespace wb
