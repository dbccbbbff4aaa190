/*
 * Runs a mode's level page, from showing which levels are open to starting the gameplay scene.
 * OnEnable() reads the unlock count and hides the lock markers of open levels. Choosing a level
 * stores its number and ends in NextButtonFunction(), where locked() decides between the lock
 * dialog and loading. The mode in options_ selects the unlock key and the scene, so pages for
 * different modes share this code.
 */
#include "frontend/LevelSelectionPage.h"

#include "foundation/AudioScript.h"
#include "foundation/SceneChecks.h"
#include "foundation/SceneFlow.h"
#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "platform/content/ContentFile.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/SaturatingAdd.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTransaction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace wb {

namespace {

constexpr double kBackSeconds = 0.5;
constexpr const char* kFirstUnlockRecord = "1 0";

}  // namespace

void LevelSelectionPage::reflect(Reflection& r) {
  WB_REFS(r, levelButton);
  WB_REF(r, backButton);
  WB_REF(r, loading);
  WB_REF(r, loadingbar);
  WB_FIELD(r, pageNo);
  WB_FIELD(r, levelNum);
  WB_FIELD(r, unlockLevelNum);
  WB_REF(r, lockDialog);
  WB_REF(r, lockDialogOkButton);
  // These four names come from the options, so each mode's page can keep its own field names for
  // the same pointers.
  r.ref(options_.panelField, pagePanel);
  r.ref(options_.objectField, pageObject);
  r.ref(options_.backScriptField, backScript);
  r.ref(options_.backPanelField, backPanel);
  WB_OP_TEXT(r, LoadLevel);
  WB_OP(r, Selectlevel);
  WB_OP(r, NextButtonFunction);
  WB_OP(r, OkButtonClick);
  WB_OP(r, BackButton);
  WB_OP(r, Unlocklevelbutton);
}

const char* LevelSelectionPage::unlockKey() const {
  return unlockKeyForMode(options_.mode);
}

const char* LevelSelectionPage::gameplayScene() const {
  return gameplaySceneForMode(options_.mode);
}

void LevelSelectionPage::Awake() {
  reportUnsetReferences(*this);
  // unlockLevels() takes a button's first child as its lock marker. A missing one is logged here
  // and skipped there.
  for (std::size_t i = 0; i < levelButton.size(); ++i)
    if (levelButton[i] && !levelButton[i]->object().child(0))
      log().line(std::string(className()) + ": levelButton[" + std::to_string(i) +
                 "] has no lock marker (first child)");
}

void LevelSelectionPage::OnEnable() {
  // storedInt() lets 0 through for unlock counts, so 0 marks a first opening. A damaged value such
  // as -3 is repaired to 1 and does not count as one.
  if (storedInt(store(), log(), unlockKey()) == 0) {
    // Groups the count and the record as one write; the block ends it before the count is read
    // again.
    StoreTransaction firstOpening(store());
    store().setInt(unlockKey(), 1);
    store().setString(keys::kPageRecord, kFirstUnlockRecord);
  }
  unlockLevelNum = storedInt(store(), log(), unlockKey());
  pageNo = 1;
  // Level 1 is the choice until a button is pressed.
  levelNum = 1;
  unlockLevels(unlockLevelNum);
}

void LevelSelectionPage::unlockLevels(int num) {
  // With a count of 3, buttons 0 to 2 lose their markers. A count beyond the list stops at its
  // end, and markers are never shown again here.
  for (int i = 0; i < num && i < static_cast<int>(levelButton.size()); ++i) {
    Button* b = levelButton[static_cast<std::size_t>(i)];
    if (SceneObject* marker = b ? b->object().child(0) : nullptr) marker->setActive(false);
  }
}

void LevelSelectionPage::click() {
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
}

void LevelSelectionPage::LoadLevel(const std::string& levelName) {
  click();
  std::optional<int> parsed = parseInt(levelName);
  // Text that is no number leaves both levelNum and the stored level alone.
  if (!parsed) {
    log().line(std::string(className()) + ": level button text \"" + levelName +
               "\" is not a level number");
    return;
  }
  levelNum = *parsed;
  log().line(std::to_string(levelNum));
  // Stored for a locked level too; what stops the start is the check in NextButtonFunction().
  store().setInt(keys::kLevel, levelNum);
  setActiveIfSet(lockDialog, locked());
  NextButtonFunction();
}

void LevelSelectionPage::Selectlevel() {
  store().setInt(keys::kLevel, levelNum);
  if (locked()) {
    log().line(std::to_string(levelNum));
    setActiveIfSet(lockDialog, true);
  } else {
    setActiveIfSet(lockDialog, false);
  }
  NextButtonFunction();
}

void LevelSelectionPage::NextButtonFunction() {
  click();
  // The gate that LoadLevel() and Selectlevel() also pass through, so a locked level never reaches
  // the loading routine.
  if (locked()) {
    setActiveIfSet(lockDialog, true);
    return;
  }
  setActiveIfSet(loading, true);
  startRoutine(loadWithProgress(*this, gameplayScene(), loadingbar));
}

void LevelSelectionPage::OkButtonClick() {
  click();
  setActiveIfSet(lockDialog, false);
}

void LevelSelectionPage::BackButton() {
  log().line("Back");
  click();
  setActiveIfSet(loading, true);
  startRoutine(WaitforBack());
}

// BackButton() has raised the loading panel, and the last step here lowers it. With backPanelFirst
// set, the order after the half second is page object off, page panel off, back panel on, back
// script on, loading off.
Routine LevelSelectionPage::WaitforBack() {
  SceneObject* first = options_.backPanelFirst ? backPanel : backScript;
  SceneObject* second = options_.backPanelFirst ? backScript : backPanel;
  return panelSwitch(
      *this, SwitchWait::gameSeconds(kBackSeconds),
      {{pageObject, false}, {pagePanel, false}, {first, true}, {second, true}, {loading, false}});
}

void LevelSelectionPage::Unlocklevelbutton() {
  click();
  StoreTransaction unlock(store());
  // A count of 3 becomes 4. At the ceiling of 1048576 the sum goes one past the range, and the
  // storedInt() call below brings it back.
  store().setInt(unlockKey(), saturatingAdd(storedInt(store(), log(), unlockKey()), 1));
  store().setInt(keys::kUnlockLevelAdd[static_cast<std::size_t>(options_.mode)], 1);
  unlockLevelNum = storedInt(store(), log(), unlockKey());
}

}  // namespace wb
